#include "fonlib/exports/c_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "fonlib/library/characters.h"
#include "format/ascii.h"
#include "format/mono_bitmap.h"
#include "format/utf8.h"

namespace fonedit::fonlib {

namespace {

constexpr size_t kMaxNameLength = 40;

// "0x00" to "0xFF": a glyph table is hundreds of thousands of them.
constexpr std::array<std::array<char, 4>, 256> kByteText = [] {
    std::array<std::array<char, 4>, 256> table{};
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) table[b] = {'0', 'x', kDigits[b >> 4], kDigits[b & 15]};
    return table;
}();

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// One glyph of the export: its record (in the library, or in a subset in
// its continuation) and, in a subset, its character.
struct Entry {
    const Library* library;
    int record;
    char32_t cp;
    const uint8_t* bytes() const { return library->record(record); }
};

// The library's own code of a record as firmware text holds it: GB2312
// bytes (0xB0A1 for 16-01), or the byte of code page 437.
unsigned text_code(const Library& library, int record) {
    if (!library.kind.chinese()) return static_cast<unsigned>(library.code_of(record));
    const QuWei q = quwei_of(library.code_of(record));
    return static_cast<unsigned>((0xA0 + q.zone) << 8 | (0xA0 + q.pos));
}

// "16-01 GB2312 B0A1 U+554A 啊", "0x41 U+0041 A".
std::string glyph_title(const Library& library, int record) {
    return record_title(library, record, library.kind.chinese() ? " GB2312 " + hex(text_code(library, record), 4) : "");
}

// The file name as the opening comment may show it.
std::string printable(const std::string& name) {
    std::string shown;
    for (char c : name) shown += std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._-+ ", c) ? c : '_';
    return shown;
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

class Writer {
public:
    Writer(const Library& library, const std::vector<Entry>& entries, const CExportOptions& options)
        : library_(library), entries_(entries), o_(options), id_(options.name), m_(upper(options.name)) {}

    std::string source() const {
        std::string s = opening_comment();
        if (o_.header.empty()) {
            s += interface(true);
        } else {
            s += "#include \"" + o_.header + "\"\n\n";
        }
        s += glyph_table();
        if (o_.subset) s += index_tables();
        s += functions();
        if (o_.header.empty()) s += "\n#endif\n";
        return s;
    }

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
    std::string in_flash() const { return o_.progmem ? " PROGMEM" : ""; }

    std::string opening_comment() const {
        const GlyphLayout layout = library_.kind.layout();
        std::vector<std::string> text = {
            library_.kind.label + " from " + sources() + ": " + std::to_string(entries_.size()) +
                " glyphs of " + std::to_string(layout.width) + "x" + std::to_string(layout.height) + " dots, " +
                std::to_string(scanned_glyph_bytes(layout, o_.order.scan)) + " bytes each.",
            scan_description(layout, o_.order)};
        if (o_.subset) {
            text.push_back("The glyphs of the characters asked, in their order; " + id_ + "_index lists them by Unicode, " +
                           id_ + "_glyph() finds one by its Unicode value and " + id_ + "_glyph_" + code_field() +
                           "() by its " + (chinese() ? "GB2312 code (0xB0A1 for 16-01)." : "byte."));
        } else if (chinese()) {
            text.push_back("Glyph n is GB2312 zone (n + " + m_ + "_FIRST_CODE) / 94 + 1, position (n + " + m_ +
                           "_FIRST_CODE) % 94 + 1; " + id_ + "_glyph_gb2312() finds one by its code (0xB0A1 for 16-01).");
        } else {
            text.push_back("Glyph n is code page 437 code n + " + m_ + "_FIRST_CODE; " + id_ +
                           "_glyph_cp437() finds one by its code.");
        }
        if (o_.progmem) text.push_back("The tables are in AVR program memory: read a glyph's bytes with pgm_read_byte().");
        text.push_back("Written by fonlib.");
        return comment_block(text);
    }

    // The library's file, and its continuation's where a glyph comes from there.
    std::string sources() const {
        const auto continued = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.library != &library_; });
        const std::string file = printable(o_.source_name);
        return continued == entries_.end() ? file : file + " and " + printable(continued->library->kind.label);
    }

    std::string macro(const std::string& name, const std::string& value) const {
        return "#define " + m_ + "_" + name + " " + value + "\n";
    }

    std::string interface(bool definitions_follow) const {
        const GlyphLayout layout = library_.kind.layout();
        std::string s = "#ifndef " + m_ + "_FONT_H\n#define " + m_ + "_FONT_H\n\n#include <stddef.h>\n#include <stdint.h>\n";
        if (o_.progmem) {
            s += "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#define " + m_ +
                 "_READ_WORD(p) pgm_read_word(p)\n#else\n#define " + m_ + "_READ_WORD(p) (*(p))\n#endif\n";
            s += "#ifndef PROGMEM\n#define PROGMEM\n#endif\n";
        } else {
            s += "#define " + m_ + "_READ_WORD(p) (*(p))\n";
        }
        s += "\n" + macro("WIDTH", std::to_string(layout.width)) + macro("HEIGHT", std::to_string(layout.height));
        s += macro("GLYPH_BYTES", std::to_string(scanned_glyph_bytes(layout, o_.order.scan)));
        s += macro("GLYPHS", std::to_string(entries_.size()));
        if (!o_.subset) s += macro("FIRST_CODE", std::to_string(library_.code_of(entries_.front().record)));
        s += macro("LINE_BYTES", std::to_string(scanned_line_bytes(layout, o_.order.scan)) +
                                     "  /* bytes of a " + scan_name(o_.order.scan) + " */");
        s += macro("SCAN_ROW", "0") + macro("SCAN_COLUMN", "1") + macro("SCAN_PAGE", "2");
        s += macro("SCAN", m_ + "_SCAN_" + upper(scan_name(o_.order.scan)));
        s += macro("LSB_FIRST", o_.order.lsb_first ? "1" : "0") + macro("INVERTED", o_.order.inverted ? "1" : "0");
        if (o_.subset) {
            s += "\n/* A character of the subset: its codes and its glyph, " + id_ + "_glyphs[glyph]. */\n";
            s += "typedef struct {\n    uint16_t unicode;\n    uint16_t " + std::string(code_field()) +
                 ";\n    uint16_t glyph;\n} " + id_ + "_entry;\n";
        }
        if (definitions_follow) return s + "\n";
        s += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
        s += "extern const uint8_t " + id_ + "_glyphs[" + count() + "][" + m_ + "_GLYPH_BYTES]" + in_flash() + ";\n";
        if (o_.subset) {
            s += "extern const " + id_ + "_entry " + id_ + "_index[" + count() + "]" + in_flash() + ";\n";
            s += "extern const uint16_t " + id_ + "_" + code_field() + "_order[" + count() + "]" + in_flash() + ";\n";
            s += "const uint8_t *" + id_ + "_glyph(uint32_t unicode);\n";
        }
        s += "const uint8_t *" + id_ + "_glyph_" + code_field() + "(" + (chinese() ? "uint16_t" : "uint8_t") + " code);\n";
        return s + "\n#ifdef __cplusplus\n}\n#endif\n";
    }

    std::string dots_picture(const Entry& e) const {
        const GlyphLayout layout = library_.kind.layout();
        std::string s;
        for (int y = 0; y < layout.height; ++y) {
            s += "     * ";
            for (int x = 0; x < layout.width; ++x) s += layout.get(e.bytes(), x, y) ? '#' : '.';
            s += "\n";
        }
        return s;
    }

    std::string glyph_table() const {
        std::string s = storage() + "const uint8_t " + id_ + "_glyphs[" + count() + "][" + m_ + "_GLYPH_BYTES]" +
                        in_flash() + " = {\n";
        for (const Entry& e : entries_) {
            s += "    /* " + glyph_title(*e.library, e.record) + (o_.comment_dots ? "\n" + dots_picture(e) + "     */\n"
                                                                               : " */\n");
            const std::vector<uint8_t> bytes = scan_glyph(e.bytes(), library_.kind.layout(), o_.order);
            s += "    {";
            for (size_t i = 0; i < bytes.size(); ++i) {
                if (i) s += ',';
                s.append(kByteText[bytes[i]].data(), 4);
            }
            s += "},\n";
        }
        return s + "};\n";
    }

    // The subset's characters by Unicode, and their places in that list by code.
    std::string index_tables() const {
        std::vector<uint16_t> by_unicode(entries_.size());
        std::iota(by_unicode.begin(), by_unicode.end(), 0);
        std::sort(by_unicode.begin(), by_unicode.end(), [&](uint16_t a, uint16_t b) { return entries_[a].cp < entries_[b].cp; });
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
            s += "    {0x" + hex(static_cast<unsigned>(e.cp), 4) + ", 0x" + hex(text_code(*e.library, e.record), chinese() ? 4 : 2) +
                 ", " + std::to_string(i) + "}, /* " + e.library->code_label(e.record) + " */\n";
        }
        s += "};\n\n" + storage() + "const uint16_t " + id_ + "_" + code_field() + "_order[" + count() + "]" + in_flash() + " = {";
        for (size_t i = 0; i < by_code.size(); ++i) s += (i % 16 ? ", " : i ? ",\n    " : "\n    ") + std::to_string(by_code[i]);
        return s + "\n};\n";
    }

    std::string search(const std::string& what, const std::string& key_type, const std::string& key,
                       const std::string& entry_of_mid) const {
        return "{\n    size_t low = 0, high = " + count() + ";\n    while (low < high) {\n        size_t mid = low + (high - low) / 2;\n" +
               entry_of_mid + "        " + key_type + " key = " + m_ + "_READ_WORD(&" + id_ + "_index[entry]." + what +
               ");\n        if (key == " + key + ") return " + id_ + "_glyphs[" + m_ + "_READ_WORD(&" + id_ +
               "_index[entry].glyph)];\n        if (key < " + key + ") {\n            low = mid + 1;\n        } else {\n"
               "            high = mid;\n        }\n    }\n    return NULL;\n}\n";
    }

    std::string functions() const {
        std::string s;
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
        if (chinese()) {
            s += "\n/* The glyph of a GB2312 code (0xB0A1 for 16-01), NULL when the library has none. */\n";
            s += function_storage() + "const uint8_t *" + id_ + "_glyph_gb2312(uint16_t code)\n{\n"
                 "    unsigned zone = (unsigned)(code >> 8) - 0xA0u, pos = (unsigned)(code & 0xFFu) - 0xA0u;\n"
                 "    long n;\n    if (zone < 1u || zone > 94u || pos < 1u || pos > 94u) return NULL;\n"
                 "    n = (long)(zone - 1u) * 94L + (long)(pos - 1u) - " + m_ + "_FIRST_CODE;\n";
        } else {
            s += "\n/* The glyph of a code page 437 byte, NULL when the library has none. */\n";
            s += function_storage() + "const uint8_t *" + id_ + "_glyph_cp437(uint8_t code)\n{\n"
                 "    long n = (long)code - " + m_ + "_FIRST_CODE;\n";
        }
        return s + "    if (n < 0 || n >= " + count() + ") return NULL;\n    return " + id_ + "_glyphs[n];\n}\n";
    }

    const Library& library_;
    const std::vector<Entry>& entries_;
    const CExportOptions& o_;
    std::string id_, m_;
};

}  // namespace

std::string default_c_name(const LibraryKind& kind) {
    std::string id;
    for (char c : kind.label) id += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return id;
}

bool is_c_name(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

CExport export_c_source(const Library& library, const ZoneRange& zones, const CExportOptions& options,
                        const Library* continuation) {
    CExport result;
    std::vector<Entry> entries;
    if (options.subset) {
        for (char32_t cp : options.characters) {
            const CharacterPlace place = find_character(library, cp, continuation);
            if (place.what == CharacterPlace::kGlyph) {
                entries.push_back(Entry{place.library, place.record, cp});
            } else {
                result.lacking.push_back(character_name(cp) + ": " + why_lacking(library, cp, place));
            }
        }
    } else {
        const RecordSpan span = records_in_zones(library, zones);
        for (int r = span.first; r < span.last; ++r) entries.push_back(Entry{&library, r, library.code_point(r)});
    }
    result.source.glyphs = static_cast<int>(entries.size());
    if (entries.empty()) return result;
    const Writer writer(library, entries, options);
    const std::string source = writer.source();
    result.source.bytes.assign(source.begin(), source.end());
    if (!options.header.empty()) result.header = writer.header();
    return result;
}

ExportResult export_c(const Library& library, const ZoneRange& zones) {
    CExportOptions options;
    options.order = own_order(library.kind.layout());
    options.name = default_c_name(library.kind);
    options.source_name = library.kind.font.file_name;
    return export_c_source(library, zones, options).source;
}

}  // namespace fonedit::fonlib
