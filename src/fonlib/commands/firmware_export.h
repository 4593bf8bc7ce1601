// fonlib export --format u8g2|lvgl|lvgl-bin: the glyph set as the fonts
// that firmware graphics libraries load, with what the report says of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonlib/library/glyph_set.h"

namespace fonedit::fonlib {

bool is_firmware_font(const std::string& format);

struct FirmwareFontOptions {
    std::string name;         // the C identifier (not for lvgl-bin)
    std::string source_name;  // the library's file, for the opening comment
    size_t max_array = 0;     // of one U8g2 font; 0: no limit
};

struct FirmwareFont {
    std::vector<uint8_t> bytes;      // empty: no glyph the format can code
    std::string summary;             // after "wrote OUT (N glyphs"
    std::vector<std::string> notes;  // for standard error
};

FirmwareFont firmware_font(const std::string& format, const GlyphSet& set, const FirmwareFontOptions& options);

}  // namespace fonedit::fonlib
