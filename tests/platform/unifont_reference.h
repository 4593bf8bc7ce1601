// Test helper: a glyph's bits as unifont.hex has them, to compare the
// built-in table and the drawn pixels with.
#pragma once

#include <cstdint>

#include "support/unifont.h"

namespace fonedit::testing {

struct UnifontGlyph {
    int width = 0;             // 8 or 16; 0 when the code point is missing
    uint16_t rows[16] = {};    // MSB leftmost (8-wide glyphs in the low byte)
    bool bit(int x, int y) const { return (rows[y] >> (width - 1 - x)) & 1; }
};

inline UnifontGlyph unifont_glyph(uint32_t code_point) {
    UnifontGlyph g;
    const std::vector<uint8_t> bytes = unifont_bytes(code_point);
    if (bytes.empty()) return g;
    g.width = bytes.size() >= 32 ? 16 : 8;
    for (int r = 0; r < 16; ++r) {
        g.rows[r] = g.width == 16 ? static_cast<uint16_t>(bytes[2 * r] << 8 | bytes[2 * r + 1]) : bytes[r];
    }
    return g;
}

}  // namespace fonedit::testing
