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

}  // namespace fonedit::testing
