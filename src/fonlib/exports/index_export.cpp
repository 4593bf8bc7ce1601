/*
 * Builds a lookup table from characters to records of libraries, in two forms with the same
 * content. export_index first resolves every glyph of the set to a Row, then hands the same rows
 * to binary_table and to c_source, so both outputs agree on order and library numbers. Nothing
 * here sorts: the rows keep the order of the set, and the binary search in the generated C needs
 * that order to be ascending by code point.
 */
#include "fonlib/exports/index_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "fonlib/library/characters.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/numbers.h"
#include "format/ascii.h"

namespace fonedit::fonlib {

namespace {

constexpr uint16_t kIndexVersion = 1;
constexpr size_t kHeaderBytes = 16, kLibraryBytes = 24, kLabelBytes = 16;

// Writes the low 16 bits, low byte first, whatever the host's byte order; higher bits of v are
// dropped.
void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One entry of the table; library is the position in the caller's list of libraries, which is also
// the number the device uses to pick its ctx.
struct Row {
    char32_t cp;
    int record;
    int library;
};

// The fields are pushed one by one rather than copied from a struct, so no compiler padding gets
// in. Each group must add up to its stated size: 24 bytes a library (2 + 1 + 1 + 1 + 3 + 16) and 8
// an entry (4 + 2 + 1 + 1). An entry has 16 bits for the record and 8 for the library, so larger
// numbers do not fit.
std::vector<uint8_t> binary_table(const std::vector<IndexLibrary>& libraries, const std::vector<Row>& rows) {
    std::vector<uint8_t> out = {'F', 'I', 'D', 'X'};
    put16(out, kIndexVersion);
    put16(out, static_cast<unsigned>(libraries.size()));
    put32(out, static_cast<uint32_t>(rows.size()));
    // The entries follow the library descriptions directly; with two libraries they start at 16 +
    // 24 * 2 = 64. A change to either size constant has to go with the bytes written below.
    put32(out, static_cast<uint32_t>(kHeaderBytes + kLibraryBytes * libraries.size()));
    for (const IndexLibrary& l : libraries) {
        const LibraryKind& kind = l.library->kind;
        put16(out, static_cast<unsigned>(kind.record_bytes()));
        out.push_back(static_cast<uint8_t>(kind.font.width));
        out.push_back(static_cast<uint8_t>(kind.font.height));
        out.push_back(kind.font.print_layout ? 1 : 0);
        out.insert(out.end(), 3, 0);
        // A label of 9 characters gets 7 NULs; one of 16 or more fills the field and has no
        // terminator, so a reader must stop at 16 bytes.
        std::string label = kind.label.substr(0, kLabelBytes);
        label.resize(kLabelBytes, '\0');
        out.insert(out.end(), label.begin(), label.end());
    }
    for (const Row& r : rows) {
        put32(out, static_cast<uint32_t>(r.cp));
        put16(out, static_cast<unsigned>(r.record));
        out.push_back(static_cast<uint8_t>(r.library));
        out.push_back(0);
    }
    return out;
}

// Assembles the header as text: id prefixes the types and functions, its upper-case form the
// macros. Each name added here also belongs in the suffix lists below.
std::string c_source(const std::vector<IndexLibrary>& libraries, const std::vector<Row>& rows, const std::string& id) {
    const std::string m = upper(id);
    int max_bytes = 0;
    // The largest record of all the libraries, so that one buffer of this size serves whichever
    // library a character turns out to be in.
    for (const IndexLibrary& l : libraries) max_bytes = std::max(max_bytes, l.library->kind.record_bytes());
    std::string s = "/* Where each character's glyph lies in the libraries kept whole on the device: " +
                    std::to_string(rows.size()) + " characters,\n * ascending, each (library, record); record r of a library lies at r * its record bytes\n"
                    " * in its file. " + id + "_find() finds a character's entry, " + id +
                    "_read_glyph() reads its record through the\n * caller's read function, handing it ctx[library]. The libraries:\n";
    for (size_t i = 0; i < libraries.size(); ++i) {
        s += " *   " + std::to_string(i) + " " + comment_safe(libraries[i].file) + " (" + libraries[i].library->kind.label + ")\n";
    }
    s += " * Written by fonlib. */\n";
    s += "#ifndef " + m + "_INDEX_H\n#define " + m + "_INDEX_H\n\n#include <stddef.h>\n#include <stdint.h>\n\n";
    s += "#define " + m + "_LIBRARIES " + std::to_string(libraries.size()) + "\n";
    s += "#define " + m + "_ENTRIES " + std::to_string(rows.size()) + "\n";
    s += "#define " + m + "_MAX_RECORD_BYTES " + std::to_string(max_bytes) + "  /* the most read_glyph() writes to buf */\n\n";
    s += "/* A library: its record's size, its glyphs' size, and whether a record holds columns (1) or rows (0). */\n";
    s += "typedef struct {\n    uint16_t record_bytes;\n    uint8_t width;\n    uint8_t height;\n    uint8_t columns;\n} " + id +
         "_library;\n\n";
    s += "typedef struct {\n    uint32_t unicode;\n    uint16_t record;\n    uint8_t library;\n} " + id + "_entry;\n\n";
    s += "/* Reads n bytes at offset of the library that ctx stands for into buf; 0 when it read them all. */\n";
    s += "typedef int (*" + id + "_read_fn)(uint32_t offset, void *buf, uint32_t n, void *ctx);\n\n";
    // Kept in the order of the caller's list, since the library number of an entry indexes both
    // this array and the ctx array passed to the reader.
    s += "static const " + id + "_library " + id + "_libraries[" + m + "_LIBRARIES] = {\n";
    for (size_t i = 0; i < libraries.size(); ++i) {
        const LibraryKind& k = libraries[i].library->kind;
        s += "    {" + std::to_string(k.record_bytes()) + ", " + std::to_string(k.font.width) + ", " +
             std::to_string(k.font.height) + ", " + (k.font.print_layout ? "1" : "0") + "}, /* " + std::to_string(i) + " " +
             comment_safe(libraries[i].file) + " */\n";
    }
    s += "};\n\nstatic const " + id + "_entry " + id + "_index[" + m + "_ENTRIES] = {\n";
    for (const Row& r : rows) {
        s += "    {0x" + hex_digits(static_cast<unsigned>(r.cp), 4) + ", " + std::to_string(r.record) + ", " + std::to_string(r.library) +
             "}, /* " + libraries[static_cast<size_t>(r.library)].library->code_label(r.record) + " */\n";
    }
    s += "};\n\n/* The entry of a character, NULL when the index lacks it. */\n";
    // The generated search halves the range [low, high): low moves past mid, high moves onto it,
    // so the range shrinks each turn and ends empty for an absent character. It depends on the
    // ascending order of the entries above.
    s += "static inline const " + id + "_entry *" + id + "_find(uint32_t cp)\n{\n    size_t low = 0, high = " + m +
         "_ENTRIES;\n    while (low < high) {\n        size_t mid = low + (high - low) / 2;\n"
         "        if (" + id + "_index[mid].unicode == cp) return &" + id + "_index[mid];\n"
         "        if (" + id + "_index[mid].unicode < cp) {\n            low = mid + 1;\n        } else {\n"
         "            high = mid;\n        }\n    }\n    return NULL;\n}\n\n";
    s += "/* Reads the record of a character into buf (" + m + "_MAX_RECORD_BYTES will do), calling read with\n"
         " * ctx[library]. Returns the record's bytes, 0 when the index lacks the character, -1 when read fails. */\n";
    // The generated reader turns a record number into a file offset by the size of that library's
    // records: record 100 of 32 bytes is read at 3200. A failed read returns -1 and may leave buf
    // partly written.
    s += "static inline int " + id + "_read_glyph(uint32_t cp, uint8_t *buf, " + id + "_read_fn read, void *const *ctx)\n{\n"
         "    const " + id + "_entry *entry = " + id + "_find(cp);\n    uint32_t n;\n    if (!entry) return 0;\n"
         "    n = " + id + "_libraries[entry->library].record_bytes;\n"
         "    if (read((uint32_t)entry->record * n, buf, n, ctx[entry->library]) != 0) return -1;\n"
         "    return (int)n;\n}\n\n#endif\n";
    return s;
}

}  // namespace

// These two lists repeat the names that c_source makes from id and from its upper-case form; they
// are kept by hand, so a name added there has to be added here too.
const std::vector<std::string> kIndexIdentifierSuffixes = {"_library", "_entry", "_read_fn", "_libraries", "_index", "_find",
                                                           "_read_glyph"};
const std::vector<std::string> kIndexMacroSuffixes = {"_INDEX_H", "_LIBRARIES", "_ENTRIES", "_MAX_RECORD_BYTES"};

IndexExport export_index(const GlyphSet& set, const std::vector<IndexLibrary>& libraries, const std::string& name) {
    std::vector<Row> rows;
    for (const SetGlyph& g : set.glyphs) {
        int library = -1;
        // Libraries are matched by address, not by kind or file name, so the set must have been
        // made from the very objects listed here. If one object is listed twice, the later
        // position wins, as the loop runs to the end.
        for (size_t i = 0; i < libraries.size(); ++i) {
            if (libraries[i].library == g.library) library = static_cast<int>(i);
        }
        // Thrown before either output is begun, so a caller gets the whole index or none of it.
        if (library < 0) {
            throw FonlibError("the index points at library records; " + character_name(g.cp) +
                              " comes from a font that is no library");
        }
        rows.push_back(Row{g.cp, g.record, library});
    }
    IndexExport out;
    out.binary = binary_table(libraries, rows);
    const std::string text = c_source(libraries, rows, name);
    out.source.bytes.assign(text.begin(), text.end());
    out.source.glyphs = static_cast<int>(rows.size());
    return out;
}

}  // namespace fonedit::fonlib
