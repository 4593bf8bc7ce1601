/*
 * Turns glyphs of a font library, or of a set merged from several sources, into the text of a C
 * source file and, when asked, a matching header. The export functions first gather the glyphs as
 * Entry records, then export_text has plan_tables settle how the tables are split and addressed,
 * and a Writer joins the pieces of text in the order a C compiler needs them. The same Plan steers
 * tables, access macros and lookup functions, so a change to one of its flags has to be followed
 * through all three. Entries hold bare pointers to dots, so the library or cell buffers behind
 * them must outlive the writing. Separate functions check a requested name against the suffix
 * lists, which have to keep step with the names the Writer emits.
 */
#include "fonlib/exports/c_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "fonlib/exports/c_drawing.h"
#include "fonlib/exports/c_names.h"
#include "fonlib/exports/index_export.h"
#include "fonlib/library/characters.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/numbers.h"
#include "format/ascii.h"
#include "format/mono_bitmap.h"
#include "format/utf8.h"

namespace fonedit::fonlib {

namespace {

constexpr size_t kMaxNameLength = 40;
// Merged entries are emitted with a uint8_t width field, so export_c_set refuses a wider glyph
// instead of letting its advance be cut to eight bits.
constexpr int kMaxGlyphWidth = 255;  // an entry's width is a byte

// "0x00" to "0xFF": a glyph table is hundreds of thousands of them.
constexpr std::array<std::array<char, 4>, 256> kByteText = [] {
    // Built at compile time. A row is four characters with no terminating zero, so a reader must
    // pass the length 4. For b = 0x3C, b >> 4 is 3 and b & 15 is 12, which gives '0', 'x', '3',
    // 'C'.
    std::array<std::array<char, 4>, 256> table{};
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) table[b] = {'0', 'x', kDigits[b >> 4], kDigits[b & 15]};
    return table;
}();

// One glyph of the export: its record (in the library, or in a subset in
// its continuation; none for a glyph of a BDF or hex font), its character
// and advance, and its dots in the writer's layout.
struct Entry {
    // Null for a merged glyph that comes from no library; record has no meaning then, and title()
    // falls back to cp.
    const Library* library;
    int record;
    char32_t cp;
    // The advance in dots. In a merge it may be less than the width of the cell the dots are
    // stored in.
    int width;
    // Not owned: points into a library's record or into the cells that export_c_set keeps alive
    // while the text is written.
    const uint8_t* dots;
    int source = 0;  // of a merged export: 0 the library, 1 the first --with, ...
};

// The library's own code of a record as firmware text holds it: GB2312
// bytes (0xB0A1 for 16-01), or the byte of code page 437.
unsigned text_code(const Library& library, int record) {
    // Both halves of a GB2312 code are offset by 0xA0: zone 16, position 1 becomes 0xB0 and 0xA1,
    // joined as 0xB0A1. Other libraries use their record code unchanged.
    if (!library.kind.chinese()) return static_cast<unsigned>(library.code_of(record));
    const QuWei q = quwei_of(library.code_of(record));
    return static_cast<unsigned>((0xA0 + q.zone) << 8 | (0xA0 + q.pos));
}

// "16-01 GB2312 B0A1 U+554A 啊", "0x41 U+0041 A".
std::string glyph_title(const Library& library, int record) {
    return record_title(library, record, library.kind.chinese() ? " GB2312 " + hex_digits(text_code(library, record), 4) : "");
}

// A comment of these sentences, wrapped to lines of at most 78 characters.
std::string comment_block(const std::vector<std::string>& sentences) {
    std::string text, line = "/*";
    for (const std::string& sentence : sentences) {
        if (line.size() > 2) {
            text += line + "\n";
            line = " *";
        }
        size_t at = 0;
        while (at < sentence.size()) {
            size_t end = sentence.find(' ', at);
            if (end == std::string::npos) end = sentence.size();
            const std::string word = sentence.substr(at, end - at);
            // The added 1 is the space before the word. A word too long for any line is put on a
            // fresh line whole, because the second condition stops a break when the line is still
            // empty; without it such a word would leave a bare opener behind.
            if (line.size() + 1 + word.size() > 78 && line.size() > 2) {
                text += line + "\n";
                line = " *";
            }
            line += " " + word;
            at = end + 1;
        }
    }
    return text + line + " */\n";
}

// Words the byte order for the opening comment of the export. The line length comes from
// scanned_line_bytes, the same call that gives the LINE_BYTES macro, so the prose and the macro
// agree.
std::string scan_description(const GlyphLayout& layout, const ScanOrder& order) {
    const std::string line = std::to_string(scanned_line_bytes(layout, order.scan));
    const std::string bit = order.lsb_first ? "least" : "most";
    const std::string dots = order.inverted ? "; set dots are 0 bits." : "; set dots are 1 bits.";
    switch (order.scan) {
        case Scan::kRow:
            return "Each glyph is its rows from the top, " + line + " bytes a row from the left, the leftmost dot of a byte in its " +
                   bit + " significant bit" + dots;
        case Scan::kColumn:
            return "Each glyph is its columns from the left, " + line +
                   " bytes a column from the top, the topmost dot of a byte in its " + bit + " significant bit" + dots;
        case Scan::kPage:
            return "Each glyph is its pages of 8 rows from the top, " + line +
                   " bytes a page, one a column from the left, the topmost dot of a byte in its " + bit +
                   " significant bit" + dots;
    }
    return "";
}

// How the tables lie and are read: one array of glyphs or several, near
// or far, found by code or by Unicode.
struct Plan {
    // Set for export_c_set and clear for export_c_source. It selects the entry type with a width
    // field and no glyph field.
    bool merged = false;      // a glyph set's: by Unicode, each glyph with its width
    bool by_unicode = false;  // an index by Unicode: a subset or a merge
    int glyph_bytes = 0;
    // At least 1 for a non-empty export, since it is used as a divisor. All arrays but the last
    // hold exactly this many, which is what lets the emitted code find a glyph by division and
    // remainder.
    size_t per_array = 0;     // glyphs an array holds
    size_t arrays = 1;
    bool far = false;         // past the first 64 KiB of AVR program memory
    // True for a merge, for split arrays and for far tables: the cases where a plain index into
    // one glyph array is not used.
    bool refs = false;        // glyphs named by NAME_ref, found through NAME_glyph_at()
    // Width of the unicode field in a merged entry, and of the GET macro that reads it.
    int unicode_bits = 16;
};

// Composes the text and keeps no state between calls: all its methods are const and return
// strings. It holds references to the library, entries and options, so these must live as long as
// the Writer, while layout and plan are copied. The entries must not be empty, because the first
// one gives FIRST_CODE.
class Writer {
public:
    Writer(const Library& library, const std::vector<Entry>& entries, const CExportOptions& options,
           const GlyphLayout& layout, const Plan& plan)
        : library_(library), entries_(entries), o_(options), layout_(layout), p_(plan), id_(options.name),
          m_(upper(options.name)) {}

    // The order matters to the C compiler: macros and types come before the tables, the tables
    // before the functions that name them, NAME_glyph_at before the lookups that call it, and
    // drawing last because it calls the lookups. Without a header, the interface is written inline
    // and its include guard, opened there, is closed at the end here.
    std::string source() const {
        std::string s = opening_comment();
        if (o_.header.empty()) {
            s += interface(true);
        } else {
            // The header supplies the macros and types used below, and including it lets the
            // compiler compare the definitions with their declarations.
            s += "#include \"" + o_.header + "\"\n\n";
        }
        s += glyph_tables();
        if (p_.by_unicode) s += p_.merged ? merged_index() : index_tables();
        if (p_.refs) s += glyph_at();
        s += functions();
        if (p_.by_unicode) s += drawing();
        if (o_.header.empty()) s += "\n#endif\n";
        return s;
    }

    // The interface leaves its include guard open, so the closing #endif is added here.
    std::string header() const {
        return "/* " + library_.kind.label + " glyphs for firmware: the declarations of " + id_ +
               "'s tables and lookup\n * functions, written by fonlib. */\n" + interface(false) + "\n#endif\n";
    }

private:
    bool chinese() const { return library_.kind.chinese(); }
    const char* code_field() const { return chinese() ? "gb2312" : "cp437"; }
    std::string count() const { return m_ + "_GLYPHS"; }
    // Definitions of a file to include have internal linkage; those beside a header are the program's.
    std::string storage() const { return o_.header.empty() ? "static " : ""; }
    std::string function_storage() const { return o_.header.empty() ? "static inline " : ""; }
    // Helpers such as NAME_entry_of are not declared in the header, so they stay static even when
    // the lookup functions are visible to the whole program.
    std::string helper_storage() const { return o_.header.empty() ? "static inline " : "static "; }
    std::string in_flash() const { return o_.progmem ? " PROGMEM" : ""; }
    // The result brings its own trailing space or star, so a function name can follow directly:
    // "chs16_ref chs16_glyph" or "const uint8_t *chs16_glyph".
    std::string ref() const { return p_.refs ? id_ + "_ref " : "const uint8_t *"; }
    std::string unicode_type() const { return p_.unicode_bits == 32 ? "uint32_t" : "uint16_t"; }
    // Writes a macro call that reads one field of a table entry. For the name chs16, the arguments
    // "16", "_index", "entry" and "glyph" give CHS16_GET16(chs16_index, entry, glyph).
    std::string get(const std::string& bits, const std::string& table, const std::string& i, const std::string& field) const {
        return m_ + "_GET" + bits + "(" + id_ + table + ", " + i + ", " + field + ")";
    }
    // The last array takes what is left: 1000 glyphs at 300 an array give 300, 300, 300 and 100. k
    // must be below the number of arrays, or the unsigned subtraction wraps round and the result
    // is a full array.
    size_t array_size(size_t k) const { return std::min(p_.per_array, entries_.size() - k * p_.per_array); }

    // Builds the sentences from the same plan and options as the code, so each way of laying out
    // the tables has its own wording here. A new layout or lookup function needs its sentence
    // added, as the comment is what tells a firmware author how to read the bytes.
    std::string opening_comment() const {
        std::vector<std::string> text;
        const std::string size = std::to_string(layout_.width) + "x" + std::to_string(layout_.height) + " dots, " +
                                 std::to_string(p_.glyph_bytes) + " bytes each";
        if (p_.merged) {
            text.push_back(library_.kind.label + " from " + sources() + ": " + std::to_string(entries_.size()) +
                           " glyphs in cells of " + size + ", each keeping its own width as its advance (" + id_ +
                           "_glyph_width()), left in the cell.");
        } else {
            text.push_back(library_.kind.label + " from " + sources() + ": " + std::to_string(entries_.size()) +
                           " glyphs of " + size + ".");
        }
        text.push_back(scan_description(layout_, o_.order));
        if (p_.merged) {
            text.push_back("The glyphs by Unicode, ascending, each character from the first source that has it; " + id_ +
                           "_glyph() finds one by its Unicode value.");
        } else if (o_.subset) {
            text.push_back("The glyphs of the characters asked, in their order; " + id_ + "_index lists them by Unicode, " +
                           id_ + "_glyph() finds one by its Unicode value and " + id_ + "_glyph_" + code_field() +
                           "() by its " + (chinese() ? "GB2312 code (0xB0A1 for 16-01)." : "byte."));
        } else if (chinese()) {
            // The formula undoes the numbering used by the lookup. With a FIRST_CODE of 1410,
            // glyph 0 gives 1410 / 94 + 1 = 16 and 1410 % 94 + 1 = 1, which is 16-01.
            text.push_back("Glyph n is GB2312 zone (n + " + m_ + "_FIRST_CODE) / 94 + 1, position (n + " + m_ +
                           "_FIRST_CODE) % 94 + 1; " + id_ + "_glyph_gb2312() finds one by its code (0xB0A1 for 16-01).");
        } else {
            text.push_back("Glyph n is code page 437 code n + " + m_ + "_FIRST_CODE; " + id_ +
                           "_glyph_cp437() finds one by its code.");
        }
        if (p_.by_unicode) {
            text.push_back(id_ + "_draw_utf8() draws a UTF-8 text through a function that sets one dot.");
        }
        if (p_.arrays > 1) {
            text.push_back("The glyphs lie in " + std::to_string(p_.arrays) + " arrays of at most " +
                           std::to_string(p_.per_array) + " glyphs (" + std::to_string(p_.per_array * p_.glyph_bytes) +
                           " bytes), " + id_ + "_glyphs_0 to " + id_ + "_glyphs_" + std::to_string(p_.arrays - 1) + "; " +
                           id_ + "_glyph_at() finds glyph n among them.");
        }
        if (p_.far) {
            text.push_back("The tables are in AVR program memory, more than 64 KiB of it: a glyph is a far address (" + id_ +
                           "_ref), its bytes read with " + m_ + "_READ_BYTE(), which is pgm_read_byte_far().");
        } else if (o_.progmem && p_.refs) {
            text.push_back("The tables are in AVR program memory: read a glyph's bytes with " + m_ + "_READ_BYTE().");
        } else if (o_.progmem) {
            text.push_back("The tables are in AVR program memory: read a glyph's bytes with pgm_read_byte().");
        }
        text.push_back("Written by fonlib.");
        return comment_block(text);
    }

    // The library's file, and its continuation's or the merged sources' where glyphs come from there.
    std::string sources() const {
        // File names come from outside and land inside a C comment, where a comment end in the
        // name would cut it short, so they pass through comment_safe here and in title().
        const std::string file = comment_safe(o_.source_name);
        if (p_.merged) {
            std::string s = file;
            for (size_t i = 0; i < o_.with_names.size(); ++i) {
                // The last name is joined by "and", the earlier ones by commas: "a, b and c".
                s += (i + 1 == o_.with_names.size() ? " and " : ", ") + comment_safe(o_.with_names[i]);
            }
            return s;
        }
        // The first entry from a different library names the continuation. One is enough, since
        // find_character is given a single continuation to draw on.
        const auto continued = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.library != &library_; });
        return continued == entries_.end() ? file : file + " and " + comment_safe(continued->library->kind.label);
    }

    // The name may carry parameters, as in "READ_BYTE(p)", because it is pasted in unchanged after
    // the prefix.
    std::string macro(const std::string& name, const std::string& value) const {
        return "#define " + m_ + "_" + name + " " + value + "\n";
    }

    // Reading the tables: the word macro of tables found by pointer, or,
    // for NAME_ref, the address of a table, a byte of a glyph and a field
    // of an entry, on the host, in AVR program memory and past its 64 KiB.
    std::string reading_macros() const {
        // Without refs a glyph is an ordinary pointer and the index is read with READ_WORD.
        // READ_BYTE is added for exports by Unicode, the ones that also get the drawing code.
        if (!p_.refs) {
            const bool bytes = p_.by_unicode;
            if (!o_.progmem) return macro("READ_WORD(p)", "(*(p))") + (bytes ? macro("READ_BYTE(p)", "(*(p))") : "");
            return "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n" + macro("READ_WORD(p)", "pgm_read_word(p)") +
                   (bytes ? macro("READ_BYTE(p)", "pgm_read_byte(p)") : "") + "#else\n" + macro("READ_WORD(p)", "(*(p))") +
                   (bytes ? macro("READ_BYTE(p)", "(*(p))") : "") + "#endif\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";
        }
        // On the host the three GET macros are alike, since the compiler knows the type of the
        // field. Their widths count on AVR, where the read function has to match the size of the
        // field.
        const std::string host = "typedef const uint8_t *" + id_ + "_ref;\n" + macro("NO_GLYPH", "NULL") +
                                 macro("ADDRESS(table)", "((const uint8_t *)(table))") + macro("READ_BYTE(a)", "(*(a))") +
                                 macro("GET8(t, i, f)", "((t)[i].f)") + macro("GET16(t, i, f)", "((t)[i].f)") +
                                 macro("GET32(t, i, f)", "((t)[i].f)") + macro("WORD(t, i)", "((t)[i])");
        if (!o_.progmem) return host;
        std::string avr;
        if (p_.far) {
            // A far address is an integer and not a pointer, so the missing glyph is 0 instead of
            // NULL. FIELD adds the entry's offset and the field's offset to the table's address:
            // for entry 10 of a subset, with 6-byte entries and glyph at offset 4, that is 10 * 6
            // + 4 = 64. The uint32_t casts keep the product from wrapping in AVR's 16-bit
            // arithmetic. pgm_get_far_address needs a symbol known at link time, so t must be the
            // table's own name and not a pointer to it.
            avr = "typedef uint_farptr_t " + id_ + "_ref;\n" + macro("NO_GLYPH", "0") +
                  macro("ADDRESS(table)", "pgm_get_far_address(table)") + macro("READ_BYTE(a)", "pgm_read_byte_far(a)") +
                  macro("FIELD(t, i, f)", "(" + m_ + "_ADDRESS(t) + (uint32_t)(i) * sizeof (t)[0] + "
                                          "(uint32_t)((const char *)&(t)[0].f - (const char *)(t)))") +
                  macro("GET8(t, i, f)", "pgm_read_byte_far(" + m_ + "_FIELD(t, i, f))") +
                  macro("GET16(t, i, f)", "pgm_read_word_far(" + m_ + "_FIELD(t, i, f))") +
                  macro("GET32(t, i, f)", "pgm_read_dword_far(" + m_ + "_FIELD(t, i, f))") +
                  macro("WORD(t, i)", "pgm_read_word_far(" + m_ + "_ADDRESS(t) + (uint32_t)(i) * 2u)");
        } else {
            // Near tables can be reached by 16-bit pointers, so a ref stays a pointer, but the
            // bytes still have to be fetched with the pgm_read functions, because program memory
            // is a separate address space.
            avr = "typedef const uint8_t *" + id_ + "_ref;\n" + macro("NO_GLYPH", "NULL") +
                  macro("ADDRESS(table)", "((const uint8_t *)(table))") + macro("READ_BYTE(a)", "pgm_read_byte(a)") +
                  macro("GET8(t, i, f)", "pgm_read_byte(&(t)[i].f)") + macro("GET16(t, i, f)", "pgm_read_word(&(t)[i].f)") +
                  macro("GET32(t, i, f)", "pgm_read_dword(&(t)[i].f)") + macro("WORD(t, i)", "pgm_read_word(&(t)[i])");
        }
        // The fallback for PROGMEM comes after the AVR header, so it takes effect where that
        // header was not included and lets the same table definitions compile on a host.
        return "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n" + avr + "#else\n" + host +
               "#endif\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";
    }

    // Writes the part shared by both forms of export: guard, macros and entry type. With
    // definitions_follow it stops there, as the tables and functions come next in the same text;
    // otherwise it goes on with extern declarations. In both cases the guard is left open for the
    // caller to close.
    std::string interface(bool definitions_follow) const {
        std::string s = "#ifndef " + m_ + "_FONT_H\n#define " + m_ + "_FONT_H\n\n#include <stddef.h>\n#include <stdint.h>\n";
        s += reading_macros();
        s += "\n" + macro("WIDTH", std::to_string(layout_.width)) + macro("HEIGHT", std::to_string(layout_.height));
        s += macro("GLYPH_BYTES", std::to_string(p_.glyph_bytes));
        s += macro("GLYPHS", std::to_string(entries_.size()));
        // The lookup by code subtracts this from a code to get the glyph's number, which holds
        // because an export of zones takes its records in one unbroken run. Exports by Unicode
        // search an index instead and have no such macro.
        if (!p_.by_unicode) s += macro("FIRST_CODE", std::to_string(library_.code_of(entries_.front().record)));
        s += macro("LINE_BYTES", std::to_string(scanned_line_bytes(layout_, o_.order.scan)) +
                                     "  /* bytes of a " + scan_name(o_.order.scan) + " */");
        s += macro("SCAN_ROW", "0") + macro("SCAN_COLUMN", "1") + macro("SCAN_PAGE", "2");
        s += macro("SCAN", m_ + "_SCAN_" + upper(scan_name(o_.order.scan)));
        s += macro("LSB_FIRST", o_.order.lsb_first ? "1" : "0") + macro("INVERTED", o_.order.inverted ? "1" : "0");
        // WIDTH is the widest glyph of the merge, while this is the library font's own width. A
        // 16-dot library merged with a 24-dot glyph gets a WIDTH of 24 and a CELL_WIDTH of 16.
        if (p_.merged) s += macro("CELL_WIDTH", std::to_string(library_.kind.font.width) + "  /* the advance of a missing character */");
        if (p_.arrays > 1) s += macro("GLYPHS_PER_ARRAY", std::to_string(p_.per_array));
        // A merged entry needs no glyph field, because index and glyphs are written in the same
        // order. A subset keeps its glyphs in the order asked, so its entries have to name the
        // glyph.
        if (p_.merged) {
            s += "\n/* A character of the export and its advance in dots; entry n's glyph is " + id_ + "_glyph_at(n). */\n";
            s += "typedef struct {\n    " + unicode_type() + " unicode;\n    uint8_t width;\n} " + id_ + "_entry;\n";
        } else if (o_.subset) {
            s += "\n/* A character of the subset: its codes and its glyph, " +
                 (p_.refs ? id_ + "_glyph_at(glyph)" : id_ + "_glyphs[glyph]") + ". */\n";
            s += "typedef struct {\n    uint16_t unicode;\n    uint16_t " + std::string(code_field()) +
                 ";\n    uint16_t glyph;\n} " + id_ + "_entry;\n";
        }
        if (definitions_follow) return s + "\n";
        // The C linkage lets C++ code link with tables and functions compiled as C.
        s += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
        if (p_.refs) {
            for (size_t k = 0; k < p_.arrays; ++k) {
                s += "extern const uint8_t " + array_name(k) + "[" + std::to_string(array_size(k)) + "][" + m_ +
                     "_GLYPH_BYTES]" + in_flash() + ";\n";
            }
        } else {
            s += "extern const uint8_t " + id_ + "_glyphs[" + count() + "][" + m_ + "_GLYPH_BYTES]" + in_flash() + ";\n";
        }
        if (p_.by_unicode) s += "extern const " + id_ + "_entry " + id_ + "_index[" + count() + "]" + in_flash() + ";\n";
        if (o_.subset && !p_.merged) {
            s += "extern const uint16_t " + id_ + "_" + code_field() + "_order[" + count() + "]" + in_flash() + ";\n";
        }
        // These declarations must agree in type and condition with what glyph_at() and functions()
        // define. The drawing function avoids the question by taking its signature from
        // c_draw_signature.
        if (p_.refs) s += ref() + id_ + "_glyph_at(size_t n);\n";
        if (p_.by_unicode) s += ref() + id_ + "_glyph(uint32_t unicode);\n";
        if (p_.merged) {
            s += "int " + id_ + "_glyph_width(uint32_t unicode);\n";
        } else {
            s += ref() + id_ + "_glyph_" + code_field() + "(" + (chinese() ? "uint16_t" : "uint8_t") + " code);\n";
        }
        if (p_.by_unicode) s += draw_signature() + ";\n";
        return s + "\n#ifdef __cplusplus\n}\n#endif\n";
    }

    // A single array has no number, so code written for refs can use this name whether or not the
    // glyphs are split.
    std::string array_name(size_t k) const { return p_.arrays > 1 ? id_ + "_glyphs_" + std::to_string(k) : id_ + "_glyphs"; }

    // "16-01 GB2312 B0A1 U+554A 啊", or, merged, the source too: "U+0041 A, unifont.hex".
    std::string title(const Entry& e) const {
        std::string t;
        if (e.library) {
            t = glyph_title(*e.library, e.record);
        } else {
            t = "U+" + hex_digits(static_cast<unsigned>(e.cp), 4) + (has_own_shape(e.cp) ? " " + utf8_of(e.cp) : "");
        }
        if (!p_.merged) return t;
        // Sources other than the library count from 1, so source 2 is with_names[1]; with_names
        // must hold a name for each source number used.
        const std::string file = e.source == 0 ? o_.source_name : o_.with_names[static_cast<size_t>(e.source - 1)];
        return t + ", " + comment_safe(file) + (e.width != layout_.width ? ", " + std::to_string(e.width) + " wide" : "");
    }

    // Draws the glyph's own width, not the whole cell, so the blank columns that pad a narrow
    // merged glyph are left out. The lines begin with a star to sit inside the comment opened by
    // glyph_rows.
    std::string dots_picture(const Entry& e) const {
        std::string s;
        for (int y = 0; y < layout_.height; ++y) {
            s += "     * ";
            for (int x = 0; x < e.width; ++x) s += layout_.get(e.dots, x, y) ? '#' : '.';
            s += "\n";
        }
        return s;
    }

    // Writes the glyphs from first up to but not including end. The dots are stored in the layout
    // of the library or cell, and scan_glyph reorders them to the export's scan, bit order and
    // polarity; the picture in the comment is taken from the stored dots and so looks the same for
    // any order.
    std::string glyph_rows(size_t first, size_t end) const {
        std::string s;
        for (size_t i = first; i < end; ++i) {
            const Entry& e = entries_[i];
            s += "    /* " + title(e) + (o_.comment_dots ? "\n" + dots_picture(e) + "     */\n" : " */\n");
            const std::vector<uint8_t> bytes = scan_glyph(e.dots, layout_, o_.order);
            s += "    {";
            for (size_t b = 0; b < bytes.size(); ++b) {
                if (b) s += ',';
                s.append(kByteText[bytes[b]].data(), 4);
            }
            s += "},\n";
        }
        return s;
    }

    // With refs the loop also covers a single array, as for a small merge, where it runs once and
    // array_name gives the plain name.
    std::string glyph_tables() const {
        if (!p_.refs) {
            return storage() + "const uint8_t " + id_ + "_glyphs[" + count() + "][" + m_ + "_GLYPH_BYTES]" + in_flash() +
                   " = {\n" + glyph_rows(0, entries_.size()) + "};\n";
        }
        std::string s;
        for (size_t k = 0; k < p_.arrays; ++k) {
            s += (k ? "\n" : "") + storage() + "const uint8_t " + array_name(k) + "[" + std::to_string(array_size(k)) + "][" +
                 m_ + "_GLYPH_BYTES]" + in_flash() + " = {\n" +
                 glyph_rows(k * p_.per_array, k * p_.per_array + array_size(k)) + "};\n";
        }
        return s;
    }

    // The subset's characters by Unicode, and their places in that list by code.
    std::string index_tables() const {
        // Holds glyph numbers sorted by Unicode, so the place in this list is the place in the
        // emitted index. The numbers are 16 bits wide, like the glyph field of the entry.
        std::vector<uint16_t> by_unicode(entries_.size());
        std::iota(by_unicode.begin(), by_unicode.end(), 0);
        std::sort(by_unicode.begin(), by_unicode.end(), [&](uint16_t a, uint16_t b) { return entries_[a].cp < entries_[b].cp; });
        // Holds places in by_unicode, not glyph numbers, because the search by code goes through
        // the index. If the characters asked are B, then A, by_unicode is {1, 0} and by_code is
        // {0, 1}; looking up 0x42 finds place 1 in the order table, then index entry 1, whose
        // glyph is 0, the B.
        std::vector<uint16_t> by_code(entries_.size());
        std::iota(by_code.begin(), by_code.end(), 0);
        auto code = [&](uint16_t i) {
            const Entry& e = entries_[by_unicode[i]];
            return text_code(*e.library, e.record);
        };
        std::sort(by_code.begin(), by_code.end(), [&](uint16_t a, uint16_t b) { return code(a) < code(b); });

        std::string s = "\n" + storage() + "const " + id_ + "_entry " + id_ + "_index[" + count() + "]" + in_flash() + " = {\n";
        for (uint16_t i : by_unicode) {
            const Entry& e = entries_[i];
            s += "    {0x" + hex_digits(static_cast<unsigned>(e.cp), 4) + ", 0x" + hex_digits(text_code(*e.library, e.record), chinese() ? 4 : 2) +
                 ", " + std::to_string(i) + "}, /* " + e.library->code_label(e.record) + " */\n";
        }
        s += "};\n\n" + storage() + "const uint16_t " + id_ + "_" + code_field() + "_order[" + count() + "]" + in_flash() + " = {";
        // Sixteen numbers go on a line. The first starts a line without a comma, number 16 gets a
        // comma and a new line, and those between get a comma and a space.
        for (size_t i = 0; i < by_code.size(); ++i) s += (i % 16 ? ", " : i ? ",\n    " : "\n    ") + std::to_string(by_code[i]);
        return s + "\n};\n";
    }

    // A merge's characters, ascending, each its own glyph.
    std::string merged_index() const {
        // Writes the entries as they come and does not sort them. The emitted binary search needs
        // them ascending, so the set must arrive sorted by Unicode.
        std::string s = "\n" + storage() + "const " + id_ + "_entry " + id_ + "_index[" + count() + "]" + in_flash() + " = {\n";
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            s += "    {0x" + hex_digits(static_cast<unsigned>(e.cp), 4) + ", " + std::to_string(e.width) + "}, /* " +
                 std::to_string(i) + " */\n";
        }
        return s + "};\n";
    }

    std::string glyph_at() const {
        std::string s = "\n/* Glyph n of the export, in whichever array holds it; " + m_ + "_NO_GLYPH past the last. */\n" +
                        function_storage() + ref() + id_ + "_glyph_at(size_t n)\n{\n";
        // On AVR size_t has 16 bits, so n * GLYPH_BYTES could wrap: glyph 2100 of 32 bytes lies at
        // 67200, which would turn into 1664. Far tables therefore widen n before the
        // multiplication.
        const std::string n = p_.far ? "(uint32_t)" : "";
        if (p_.arrays == 1) {
            return s + "    if (n >= " + count() + ") return " + m_ + "_NO_GLYPH;\n    return " + m_ + "_ADDRESS(" + id_ +
                   "_glyphs) + " + n + "n * " + m_ + "_GLYPH_BYTES;\n}\n";
        }
        s += "    switch (n / " + m_ + "_GLYPHS_PER_ARRAY) {\n";
        for (size_t k = 0; k < p_.arrays; ++k) {
            // The last array may be short, so its case alone compares n with the total. With 1000
            // glyphs at 300 an array, n = 1000 falls in case 3 at place 100, just past the 100
            // glyphs there, while n = 1200 falls through to the default.
            s += "    case " + std::to_string(k) + ":\n        " + (k + 1 == p_.arrays ? "if (n >= " + count() + ") break;\n        " : "") +
                 "return " + m_ + "_ADDRESS(" + array_name(k) + ") + " + n + "(n % " + m_ + "_GLYPHS_PER_ARRAY) * " + m_ +
                 "_GLYPH_BYTES;\n";
        }
        return s + "    default:\n        break;\n    }\n    return " + m_ + "_NO_GLYPH;\n}\n";
    }

    std::string search(const std::string& what, const std::string& key_type, const std::string& key,
                       const std::string& entry_of_mid) const {
        // Body of a lookup that returns the glyph pointer itself, for one near array. The text in
        // entry_of_mid must declare `entry`: mid itself when searching by Unicode, or the order
        // table's value at mid when searching by code. The range from low up to but not including
        // high shrinks until it is empty, and then the result is NULL.
        return "{\n    size_t low = 0, high = " + count() + ";\n    while (low < high) {\n        size_t mid = low + (high - low) / 2;\n" +
               entry_of_mid + "        " + key_type + " key = " + m_ + "_READ_WORD(&" + id_ + "_index[entry]." + what +
               ");\n        if (key == " + key + ") return " + id_ + "_glyphs[" + m_ + "_READ_WORD(&" + id_ +
               "_index[entry].glyph)];\n        if (key < " + key + ") {\n            low = mid + 1;\n        } else {\n"
               "            high = mid;\n        }\n    }\n    return NULL;\n}\n";
    }

    // The entry of a key, -1 when there is none: a binary search of the
    // index, read through the GET macros.
    std::string entry_search(const std::string& signature, const std::string& key_type, const std::string& key_read,
                             const std::string& key, const std::string& entry_of_mid) const {
        // As in search(), entry_of_mid has to declare `entry`, and what is returned is that index
        // entry, not mid. A key at place 3 of 5 is found by trying 2, which sets low to 3, then 4,
        // which sets high to 4, then 3. The result is a long so that -1 stays distinct from any
        // entry number, even where int has 16 bits.
        return helper_storage() + "long " + signature + "\n{\n    size_t low = 0, high = " + count() +
               ";\n    while (low < high) {\n        size_t mid = low + (high - low) / 2;\n" + entry_of_mid + "        " +
               key_type + " key = " + key_read + ";\n        if (key == " + key + ") return (long)entry;\n        if (key < " +
               key + ") {\n            low = mid + 1;\n        } else {\n            high = mid;\n        }\n    }\n    return -1;\n}\n";
    }

    // The glyph of an entry: its own number in a merge, its glyph field in a subset.
    std::string glyph_number(const std::string& entry) const {
        return p_.merged ? "(size_t)" + entry : get("16", "_index", entry, "glyph");
    }

    // Search and address are kept apart: the helper gives an entry or -1, and this function turns
    // it into a ref through NAME_glyph_at, which knows about split and far arrays.
    std::string glyph_of_entry(const std::string& signature, const std::string& search_call) const {
        return function_storage() + ref() + signature + "\n{\n    long entry = " + search_call + ";\n    return entry < 0 ? " + m_ +
               "_NO_GLYPH : " + id_ + "_glyph_at(" + glyph_number("entry") + ");\n}\n";
    }

    // The GET macro follows the width of the unicode field. Reading a 32-bit field with the 16-bit
    // macro on AVR would drop the upper half of the code.
    std::string unicode_search() const {
        return "\n/* The entry of a character in " + id_ + "_index, -1 when the export lacks it. */\n" +
               entry_search(id_ + "_entry_of(uint32_t unicode)", "uint32_t",
                            get(std::to_string(p_.unicode_bits), "_index", "entry", "unicode"), "unicode",
                            "        size_t entry = mid;\n");
    }

    // Picks one of four sets of lookups: a merge, a subset behind refs, a subset in one near
    // array, and a run of zones. The first three search the index; the last computes the glyph's
    // number from the code. Static helpers are written before the functions that call them, as C
    // requires.
    std::string functions() const {
        std::string s;
        if (p_.merged) {
            s += unicode_search();
            s += "\n/* The glyph of a character by its Unicode value, " + m_ + "_NO_GLYPH when the export lacks it. */\n";
            s += glyph_of_entry(id_ + "_glyph(uint32_t unicode)", id_ + "_entry_of(unicode)");
            // A missing character has the width 0 here, which lets a caller tell it apart, whereas
            // the drawing code moves on by CELL_WIDTH for it.
            s += "\n/* The advance of a character in dots, 0 when the export lacks it. */\n";
            return s + function_storage() + "int " + id_ + "_glyph_width(uint32_t unicode)\n{\n    long entry = " + id_ +
                   "_entry_of(unicode);\n    return entry < 0 ? 0 : (int)" + get("8", "_index", "entry", "width") + ";\n}\n";
        }
        if (o_.subset && p_.refs) {
            const std::string code_type = chinese() ? "uint16_t" : "uint8_t";
            s += unicode_search();
            s += "\n/* The entry of a character's " + std::string(chinese() ? "GB2312 code" : "byte") + ", -1 when the subset lacks it. */\n";
            // The search runs over the order table, which is sorted by code, and each step goes
            // from there to an index entry to read its code. The index itself is sorted by Unicode
            // and could not be searched by code directly.
            s += entry_search(id_ + "_entry_of_" + code_field() + "(" + code_type + " code)", "uint16_t",
                              get("16", "_index", "entry", code_field()), "code",
                              "        size_t entry = " + m_ + "_WORD(" + id_ + "_" + code_field() + "_order, mid);\n");
            s += "\n/* The glyph of a character by its Unicode value, " + m_ + "_NO_GLYPH when the subset lacks it. */\n";
            s += glyph_of_entry(id_ + "_glyph(uint32_t unicode)", id_ + "_entry_of(unicode)");
            s += "\n/* The glyph of a character by its " + std::string(chinese() ? "GB2312 code" : "byte") + ", " + m_ +
                 "_NO_GLYPH when the subset lacks it. */\n";
            return s + glyph_of_entry(id_ + "_glyph_" + code_field() + "(" + code_type + " code)",
                                      id_ + "_entry_of_" + code_field() + "(code)");
        }
        if (o_.subset) {
            s += "\n/* The glyph of a character by its Unicode value, NULL when the subset lacks it. */\n";
            s += function_storage() + "const uint8_t *" + id_ + "_glyph(uint32_t unicode)\n" +
                 search("unicode", "uint32_t", "unicode", "        size_t entry = mid;\n");
            s += "\n/* The glyph of a character by its " + std::string(chinese() ? "GB2312 code" : "byte") +
                 ", NULL when the subset lacks it. */\n";
            s += function_storage() + "const uint8_t *" + id_ + "_glyph_" + code_field() + "(" +
                 (chinese() ? "uint16_t" : "uint8_t") + " code)\n" +
                 search(code_field(), "uint16_t", "code",
                        "        size_t entry = " + m_ + "_READ_WORD(&" + id_ + "_" + code_field() + "_order[mid]);\n");
            return s;
        }
        const std::string none = p_.refs ? m_ + "_NO_GLYPH" : "NULL";
        if (chinese()) {
            s += "\n/* The glyph of a GB2312 code (0xB0A1 for 16-01), " + none + " when the library has none. */\n";
            // The emitted subtraction is unsigned, so a byte below 0xA0 wraps to a huge number and
            // is turned away by the test against 94. For 0xB0A1, zone is 16 and pos is 1, so n is
            // 15 * 94 + 0 = 1410, less FIRST_CODE.
            s += function_storage() + ref() + id_ + "_glyph_gb2312(uint16_t code)\n{\n"
                 "    unsigned zone = (unsigned)(code >> 8) - 0xA0u, pos = (unsigned)(code & 0xFFu) - 0xA0u;\n"
                 "    long n;\n    if (zone < 1u || zone > 94u || pos < 1u || pos > 94u) return " + none + ";\n"
                 "    n = (long)(zone - 1u) * 94L + (long)(pos - 1u) - " + m_ + "_FIRST_CODE;\n";
        } else {
            s += "\n/* The glyph of a code page 437 byte, " + none + " when the library has none. */\n";
            // The code is widened to long before the subtraction, so a byte below FIRST_CODE gives
            // a negative n that the check below rejects.
            s += function_storage() + ref() + id_ + "_glyph_cp437(uint8_t code)\n{\n"
                 "    long n = (long)code - " + m_ + "_FIRST_CODE;\n";
        }
        // Common ending for both kinds of code: n is already relative to the first glyph and is
        // checked on both sides before it is used as an index.
        return s + "    if (n < 0 || n >= " + count() + ") return " + none + ";\n    return " +
               (p_.refs ? id_ + "_glyph_at((size_t)n)" : id_ + "_glyphs[n]") + ";\n}\n";
    }

    std::string draw_signature() const { return c_draw_signature(id_); }

    std::string drawing() const {
        // Filled by position, so the order must match the fields of CDrawNames: three of the
        // strings can be "static inline " or a similar prefix, and the compiler would not notice a
        // swap.
        const CDrawNames names{id_, m_, ref(), helper_storage(), function_storage()};
        if (p_.merged) {
            // Finds the entry once and reads both glyph and width from it, instead of searching
            // twice through NAME_glyph and NAME_glyph_width. The block gives `entry` its own
            // scope, and `continue` relies on the loop over characters that c_drawing puts around
            // this text.
            return c_drawing(names, o_.order,
                             "        {\n            long entry = " + id_ + "_entry_of((uint32_t)c);\n            if (entry < 0) {\n"
                             "                x += " + m_ + "_CELL_WIDTH;\n                continue;\n            }\n"
                             "            glyph = " + id_ + "_glyph_at(" + glyph_number("entry") + ");\n"
                             "            width = (int)" + get("8", "_index", "entry", "width") + ";\n        }\n",
                             m_ + "_CELL_WIDTH");
        }
        // All glyphs of a subset share one width, so a missing character advances by as much as a
        // present one. The test !glyph works for a pointer and for a far address alike, since
        // NO_GLYPH is NULL or 0.
        return c_drawing(names, o_.order,
                         "        glyph = " + id_ + "_glyph((uint32_t)c);\n        width = " + m_ + "_WIDTH;\n        if (!glyph) {\n"
                         "            x += width;\n            continue;\n        }\n",
                         m_ + "_WIDTH");
    }

    const Library& library_;
    const std::vector<Entry>& entries_;
    const CExportOptions& o_;
    GlyphLayout layout_;
    Plan p_;
    std::string id_, m_;
};

// The tables' layout for these glyphs; throws FonlibError when the
// glyphs cannot keep to --max-array.
Plan plan_tables(const std::vector<Entry>& entries, const CExportOptions& o, const GlyphLayout& layout, bool merged) {
    // The entries must not be empty: with none, per_array would be 0 and the division for the
    // number of arrays would fail. Both export functions return before this point in that case.
    Plan p;
    p.merged = merged;
    p.by_unicode = merged || o.subset;
    p.glyph_bytes = scanned_glyph_bytes(layout, o.order.scan);
    const size_t n = entries.size();
    for (const Entry& e : entries) {
        if (e.cp > 0xFFFF) p.unicode_bits = 32;
    }
    const size_t glyph_bytes = static_cast<size_t>(p.glyph_bytes);
    // Has to come before the division below, which would otherwise give zero glyphs an array. A
    // max_array of 0 means no limit.
    if (o.max_array > 0 && o.max_array < glyph_bytes) {
        throw FonlibError("--max-array " + std::to_string(o.max_array) + " is smaller than one glyph of " +
                          std::to_string(glyph_bytes) + " bytes");
    }
    // Whole glyphs are counted, so the limit is rounded down. A limit of 32767 bytes and glyphs of
    // 32 bytes give 1023 an array; 8178 glyphs then need (8178 + 1022) / 1023 = 8 arrays, the last
    // with 1017.
    p.per_array = o.max_array > 0 ? std::min(n, o.max_array / glyph_bytes) : n;
    p.arrays = (n + p.per_array - 1) / p.per_array;
    // The index: its entries and, in a subset, the table by code.
    const size_t entry_bytes = merged ? (p.unicode_bits == 32 ? 8 : 4) : o.subset ? 6 : 0;
    // A subset costs 8 bytes a character, 6 for the entry and 2 for the order table. The 4 and 8
    // bytes of a merged entry include the padding that aligns the unicode field; a target that
    // does not pad needs less.
    const size_t index_bytes = n * entry_bytes + (o.subset && !merged ? 2 * n : 0);
    // The glyphs can be split but the index cannot, so an index over the limit is an error. The
    // order table needs no test of its own, as it takes 2 bytes where the entry takes 6.
    if (o.max_array > 0 && n * entry_bytes > o.max_array) {
        throw FonlibError("the index of " + std::to_string(n) + " characters takes " + std::to_string(n * entry_bytes) +
                          " bytes, more than --max-array " + std::to_string(o.max_array) + " allows in one array");
    }
    // Glyphs and index are counted together, because any of the tables may end up beyond the near
    // range. In a subset, 2000 glyphs of 32 bytes are 64000 bytes, but with 16000 bytes of index
    // the export passes 64 KiB.
    p.far = o.progmem && n * glyph_bytes + index_bytes > kNearProgramBytes;
    p.refs = merged || p.arrays > 1 || p.far;
    return p;
}

std::string export_text(const Library& library, const std::vector<Entry>& entries, const CExportOptions& options,
                        const GlyphLayout& layout, bool merged, CExport& result) {
    // The plan is made first, so a limit that cannot be kept throws before any text is written.
    // Header and source come from the same Writer and therefore describe the same tables.
    const Writer writer(library, entries, options, layout, plan_tables(entries, options, layout, merged));
    if (!options.header.empty()) result.header = writer.header();
    return writer.source();
}

}  // namespace

// The name check builds its candidates from this list, so a new identifier in the emitted C needs
// its suffix here too, or a clash would go unnoticed. The # stands for an array's number.
const std::vector<std::string> kCIdentifierSuffixes = {
    "_glyphs", "_glyphs_#", "_index", "_gb2312_order", "_cp437_order", "_entry", "_ref", "_glyph", "_glyph_gb2312",
    "_glyph_cp437", "_glyph_at", "_glyph_width", "_entry_of", "_entry_of_gb2312", "_entry_of_cp437", "_dot",
    "_utf8_next", "_draw_utf8"};
// The same list for macros, whose names are put after the upper-case form of the name.
const std::vector<std::string> kCMacroSuffixes = {
    "_FONT_H", "_READ_WORD", "_READ_BYTE", "_NO_GLYPH", "_ADDRESS", "_FIELD", "_GET8", "_GET16", "_GET32", "_WORD",
    "_WIDTH", "_HEIGHT", "_GLYPH_BYTES", "_GLYPHS", "_FIRST_CODE", "_LINE_BYTES", "_SCAN_ROW", "_SCAN_COLUMN",
    "_SCAN_PAGE", "_SCAN", "_LSB_FIRST", "_INVERTED", "_CELL_WIDTH", "_GLYPHS_PER_ARRAY"};

// Lowers letters, keeps digits and turns any other character into an underscore: "Ab 8x16" becomes
// "ab_8x16".
std::string default_c_name(const LibraryKind& kind) {
    std::string id;
    for (char c : kind.label) id += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return id;
}

// The first character must be a letter, not a digit or an underscore. The ranges are spelled out
// so that a letter known only to the current locale is refused, even if isalpha accepts it in
// first place.
bool is_c_name(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<std::string> c_identifiers_of(const std::string& name) {
    std::vector<std::string> names;
    auto add = [&](const std::vector<std::string>& suffixes, bool macro) {
        for (std::string suffix : suffixes) {
            const size_t number = suffix.find('#');  // split arrays: NAME_glyphs_0, NAME_glyphs_1, ...
            if (number != std::string::npos) suffix.replace(number, 1, "0");
            names.push_back((macro ? upper(name) : name) + suffix);
        }
    };
    // --name names the device index too: one check covers both exports.
    add(kCIdentifierSuffixes, false);
    add(kCMacroSuffixes, true);
    add(kIndexIdentifierSuffixes, false);
    add(kIndexMacroSuffixes, true);
    return names;
}

// Returns the message for the user, or an empty string when the name can be used. The form is
// tested first, so the later tests work on a name already known to be made of letters, digits and
// underscores.
std::string c_name_problem(const std::string& name) {
    if (!is_c_name(name)) {
        return "--name wants a C identifier of at most " + std::to_string(kMaxNameLength) +
               " letters, digits and underscores, from a letter; not '" + name + "'";
    }
    if (is_c_keyword(name)) return "--name '" + name + "' is a keyword of C or C++";
    for (const std::string& id : c_identifiers_of(name)) {
        // Tested on the derived names and not on the name alone, since the double underscore may
        // arise at the join: "a_" has none, but gives "a__glyphs".
        if (id.find("__") != std::string::npos) {
            return "--name '" + name + "' gives " + id + ", and names with a double underscore are reserved in C++";
        }
        if (is_system_macro(id)) {
            return "--name '" + name + "' gives " + id + ", a macro that the system's headers define";
        }
    }
    return "";
}

// Exports the characters asked when options.subset is set, and otherwise the records of the zones.
// The continuation is consulted for a subset alone.
CExport export_c_source(const Library& library, const ZoneRange& zones, const CExportOptions& options,
                        const Library* continuation) {
    CExport result;
    std::vector<Entry> entries;
    const int width = library.kind.font.width;
    if (options.subset) {
        for (char32_t cp : options.characters) {
            const CharacterPlace place = find_character(library, cp, continuation);
            if (place.what == CharacterPlace::kGlyph) {
                // The glyph may come from the continuation, so library and record are taken from
                // the place found. The dots point straight into that library, and the width is the
                // main library's for all entries.
                entries.push_back(Entry{place.library, place.record, cp, width, place.library->record(place.record)});
            } else {
                // A character without a glyph does not stop the export; it is reported with its
                // reason, and the remaining glyphs are numbered without a gap.
                result.lacking.push_back(character_name(cp) + ": " + why_lacking(library, cp, place));
            }
        }
    } else {
        const RecordSpan span = records_in_zones(library, zones);
        for (int r = span.first; r < span.last; ++r) {
            entries.push_back(Entry{&library, r, library.code_point(r), width, library.record(r)});
        }
    }
    result.source.glyphs = static_cast<int>(entries.size());
    // With no glyphs the result has a count of 0 and no bytes, and the caller can still read which
    // characters were lacking.
    if (entries.empty()) return result;
    const std::string source = export_text(library, entries, options, library.kind.layout(), false, result);
    result.source.bytes.assign(source.begin(), source.end());
    return result;
}

// Exports a merged set, whose glyphs must come in ascending order of Unicode: their order becomes
// that of both the index and the glyph tables. Glyphs may differ in width but share the height of
// the set.
CExport export_c_set(const Library& library, const GlyphSet& set, const CExportOptions& options) {
    CExport result;
    result.lacking = set.lacking;
    result.source.glyphs = static_cast<int>(set.glyphs.size());
    if (set.glyphs.empty()) return result;
    int cell_width = 0;
    for (const SetGlyph& g : set.glyphs) {
        if (g.dots.width > kMaxGlyphWidth) {
            throw FonlibError(character_name(g.cp) + " is " + std::to_string(g.dots.width) + " dots wide; the C export's glyphs are at most " +
                              std::to_string(kMaxGlyphWidth));
        }
        // The widest glyph sets the cell, since the emitted array has the same number of bytes for
        // each glyph.
        cell_width = std::max(cell_width, g.dots.width);
    }
    // Each glyph left in the common cell, kept in columns (the line's
    // height is whole bytes, a cell's width need not be), which every scan reads.
    const GlyphLayout layout{cell_width, set.height, true};
    // Owns the packed dots that the entries point to, so it has to stay in place until export_text
    // has returned.
    std::vector<std::vector<uint8_t>> cells;
    cells.reserve(set.glyphs.size());
    std::vector<Entry> entries;
    for (const SetGlyph& g : set.glyphs) {
        MonoBitmap cell(cell_width, set.height);
        // Placed at the top left, so a narrow glyph has its blank columns on the right and its
        // dots start at the pen position when drawn.
        blit(g.dots, cell, 0, 0);
        cells.push_back(pack_record(cell, layout));
        // Keeps the glyph's own width, not the cell's, as this becomes its advance. The library
        // may be null here.
        entries.push_back(Entry{g.library, g.record, g.cp, g.dots.width, cells.back().data(), g.source});
    }
    const std::string source = export_text(library, entries, options, layout, true, result);
    result.source.bytes.assign(source.begin(), source.end());
    return result;
}

// Plain export with settings derived from the library itself: its own dot order, a name made from
// its label and its file name for the comment. Just the source part of the result is passed on.
ExportResult export_c(const Library& library, const ZoneRange& zones) {
    CExportOptions options;
    options.order = own_order(library.kind.layout());
    options.name = default_c_name(library.kind);
    options.source_name = library.kind.font.file_name;
    return export_c_source(library, zones, options).source;
}

}  // namespace fonedit::fonlib
