// The seven font libraries of the system and the continuation file of the
// 16-dot one: what is fixed about each kind (its file, its glyphs and how
// their records are laid out, where its records sit among the codes) and
// how a kind is told from a name. What a library on disk measures (its
// length, its records) is its users' business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "format/glyph_layout.h"

namespace fonedit {

// The libraries in the system's fixed order, which is the font list's.
enum FontIndex : int {
    kChs16 = 0,
    kAsc12x24 = 1,
    kCha24 = 2,
    kChs24 = 3,
    kChk24 = 4,
    kChh24 = 5,
    kChf24 = 6,
    kFontCount = 7,
};

enum FontStyle : int16_t { kStyleUnknown = 0, kStyleSong = 1, kStyleKai = 2, kStyleHei = 3, kStyleFangSong = 4, kStyleSymbols = 5 };

constexpr int kChs16MainRecords = 8178;  // zones 1-87, in CHS16.FON
constexpr int kChs16AllRecords = 8836;   // zones 1-94, with CHS16.AUX
constexpr int kChs16AuxRecords = 658;    // zones 88-94, in CHS16.AUX
constexpr int kAsciiRecords = 256;

// What never changes about one of the seven libraries.
struct FontKind {
    const char* file_name;  // "CHS16.FON"
    bool is_chinese;        // GB2312 codes; else the ASCII library's bytes
    FontStyle style;        // shown only for the Chinese libraries
    bool print_layout;      // columns of dots; else rows
    int first_index;        // GB2312 positions before the first record (1410: zone 16)
    int glyph_bytes;
    int width;
    int height;
    int fixed_records;      // records whatever the file's length; 0 when its length counts them

    GlyphLayout layout() const { return GlyphLayout{width, height, print_layout}; }
    // The file name without its extension: "CHS16".
    std::string kind_name() const;
};

const FontKind& font_kind(int index);
// Index of the library whose kind or file name is `name` ("chs24",
// "CHS24.FON"; any case, a leading backslash allowed); -1 if none.
int find_font_kind(const std::string& name);

// A library file as a whole: one of the seven, or the continuation
// CHS16.AUX, which holds CHS16's records of zones 88 to 94.
struct LibraryKind {
    std::string label;   // "CHS24", or "CHS16.AUX"
    FontKind font;       // its library's entry (CHS16's for the continuation)
    int first_code = 0;  // code of record 0: a GB2312 position, or a byte of the ASCII library
    int build_records = 0;  // records of a freshly built library
    int max_records = 0;    // records the codes allow after first_code

    bool chinese() const { return font.is_chinese; }
    GlyphLayout layout() const { return font.layout(); }
    int record_bytes() const { return font.glyph_bytes; }
};

// The kind named `name`: a kind ("chs24"), a file name ("CHS24.FON") or
// "CHS16.AUX", in any case; nothing for any other name.
std::optional<LibraryKind> library_kind_named(const std::string& name);
// The kind whose own file name is `file_name` ("CHS24.FON", "chs16.aux";
// any case); nothing for any other name ("CHS24.bdf", "CHS24.FON.bak").
std::optional<LibraryKind> library_kind_of_file_name(const std::string& file_name);
// The kind of the file that continues a library past its last record:
// CHS16.AUX, zones 88 to 94, for CHS16 (its label is its file name);
// nothing for the others, whose files hold all their records.
std::optional<LibraryKind> continuation_kind(const LibraryKind& kind);
// "CHS16, ASC12x24, ..., CHS16.AUX" and "CHS16.FON, ..., CHS16.AUX", for messages.
std::string library_kind_names();
std::string library_file_names();
// The largest file of the kind: every record its codes can address, and
// the start of one more (a record cut short is ignored, not refused).
uint64_t max_library_bytes(const LibraryKind& kind);

}  // namespace fonedit
