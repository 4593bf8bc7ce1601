// What LVGL's two font forms share, the C lv_font_fmt_txt_dsc_t and the
// binary file lv_binfont_create() and lv_font_load() read: glyphs at 1 bit
// a dot, numbered from 1 in character order (0 is LVGL's "no glyph"), each
// its ink box with the dots run on from row to row, and character maps of
// the two compact kinds, chosen run by run of characters.
#pragma once

#include <cstdint>
#include <vector>

#include "fonlib/exports/ink_glyphs.h"
#include "fonlib/library/glyph_set.h"

namespace fonedit::fonlib {

// A character map: the characters range_start .. range_start +
// range_length - 1 are glyphs glyph_id_start on, every one of them
// (LVGL's "format 0 tiny"), or only those listed by their distance from
// range_start, in order ("sparse tiny").
struct LvglCmap {
    uint32_t range_start = 0;
    uint32_t range_length = 0;
    uint32_t glyph_id_start = 0;
    bool sparse = false;
    std::vector<uint16_t> offsets;  // sparse: each character's cp - range_start
};

struct LvglFont {
    int height = 0;  // LVGL's line_height
    int ascent = 0;  // base_line is height - ascent
    std::vector<InkGlyph> glyphs;  // glyph n + 1
    std::vector<LvglCmap> cmaps;   // ascending, apart
};

// Throws FonlibError past the 65,535 glyphs a font may number.
LvglFont lvgl_font(const GlyphSet& set);

// Runs of this many consecutive characters or more get a map of their
// own; shorter ones share sparse lists, which cost 2 bytes a character.
// LVGL counts the maps in 9 bits: past 511 maps, longer runs share lists too.
constexpr uint32_t kLvglRangeRun = 16;
constexpr size_t kLvglMaxCmaps = 511;
std::vector<LvglCmap> lvgl_cmaps(const std::vector<char32_t>& characters);

// A glyph's box, row after row with no padding, the first dot in the
// most significant bit; the last byte padded with 0 bits.
std::vector<uint8_t> lvgl_bitmap(const InkGlyph& glyph);

}  // namespace fonedit::fonlib
