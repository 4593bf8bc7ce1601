// Glyphs of the system's text, taken from GNU Unifont at build time.
#pragma once

#include <cstdint>

namespace fonedit {

// 16 rows of one byte each, MSB leftmost: the 8x16 glyph of a single byte
// in the display's character set (ASCII, frame pieces, arrows, code page 437).
const uint8_t* byte_glyph(uint8_t byte);

// 16 rows of two bytes each: the 16x16 glyph of GB2312 zone/position
// (1-94 each), or nullptr when the code has no character.
const uint8_t* hanzi_glyph(int zone, int position);

}  // namespace fonedit
