// GNU Unifont, the source of the system's text glyphs and of the sample
// libraries, as the tests compare with it: read once per test program, by
// the format library's own reader.
#pragma once

#include <cstdint>
#include <vector>

#include "format/hex_font.h"

namespace fonedit::testing {

// Throws std::runtime_error when FONEDIT_UNIFONT_HEX cannot be read.
const HexFont& unifont();
// The bytes of a character's glyph (rows top to bottom, MSB leftmost);
// empty when Unifont has none.
std::vector<uint8_t> unifont_bytes(char32_t code);

// A character's glyph as rows of bits, to compare the built-in table and
// the drawn pixels with.
struct UnifontGlyph {
    int width = 0;           // 8 or 16; 0 when Unifont has no glyph for the code
    uint16_t rows[16] = {};  // MSB leftmost (8-wide glyphs in the low byte)
    bool bit(int x, int y) const { return (rows[y] >> (width - 1 - x)) & 1; }
};
UnifontGlyph unifont_glyph(char32_t code);

}  // namespace fonedit::testing
