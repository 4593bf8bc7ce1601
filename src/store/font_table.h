// The seven libraries the editor knows, in their fixed order, and the
// catalogue of those present in the font directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format/gb2312.h"
#include "format/glyph_layout.h"
#include "format/library_kinds.h"

namespace fonedit {

// One library of the table: its kind's fixed properties (format's
// FontKind) and what start-up measured of its file.
struct FontDescriptor {
    std::string name;          // with a leading backslash: "\CHS16.FON"
    bool is_chinese = false;
    int16_t style = 0;
    bool print_layout = false;
    int16_t first_index = 0;
    int32_t glyph_count = 0;   // records in the library, at most reachable
    int16_t glyph_bytes = 0;
    int16_t width = 0;
    int16_t height = 0;
    int64_t file_size = 0;     // bytes, measured at start-up
    bool aux_exists = false;   // CHS16 only: CHS16.AUX is there
    int32_t reachable = 0;     // records the library's codes reach (below)

    GlyphLayout layout() const { return GlyphLayout{width, height, print_layout}; }
    // The name without its backslash: "CHS16.FON"
    std::string file_name() const { return name.substr(1); }
    // The library's kind, the file name without extension: "CHS16"
    std::string kind() const;
};

using FontTable = std::array<FontDescriptor, kFontCount>;

// The highest zone the editor can show: the status panel's code and the
// save dialog's first line hold a zone of three digits. A 24-dot library
// longer than zone 999, position 94 reaches only that far; its further
// records have no code, and are never read or written.
constexpr int kLastShownZone = 999;
// The records of a `length`-byte file of library d that its codes reach;
// a trailing partial record does not count.
int32_t records_reached(const FontDescriptor& d, int64_t length);

// The table with every field that does not depend on the files present
// (glyph_count of the 24-dot libraries 0, file_size 0, no CHS16.AUX).
FontTable default_font_table();

// The libraries present in the font directory (discovery state).
struct FontCatalogue {
    std::string font_directory = "C:\\DOS";
    std::string aux_path;
    std::vector<std::string> found_paths;  // one per present file, table order
    std::vector<uint8_t> found_font_index;
    int found_count = 0;
    bool chs16_found = false;              // its read-only attribute was cleared
};

}  // namespace fonedit
