// Test helper: a glyph's bits read straight from unifont.hex, to compare the
// built-in table and the drawn pixels with.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_map>

namespace fonedit::testing {

struct UnifontGlyph {
    int width = 0;             // 8 or 16; 0 when the code point is missing
    uint16_t rows[16] = {};    // MSB leftmost (8-wide glyphs in the low byte)
    bool bit(int x, int y) const { return (rows[y] >> (width - 1 - x)) & 1; }
};

// Parsed once per test binary.
inline UnifontGlyph unifont_glyph(uint32_t code_point) {
    static const std::unordered_map<uint32_t, std::string> table = [] {
        std::unordered_map<uint32_t, std::string> t;
        std::ifstream in(FONEDIT_UNIFONT_HEX);
        std::string line;
        while (std::getline(in, line)) {
            auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            t[static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = line.substr(colon + 1);
        }
        return t;
    }();
    UnifontGlyph g;
    auto it = table.find(code_point);
    if (it == table.end()) return g;
    const std::string& hex = it->second;
    g.width = hex.size() >= 64 ? 16 : 8;
    const std::size_t digits = static_cast<std::size_t>(g.width / 4);
    for (int r = 0; r < 16; ++r) {
        g.rows[r] = static_cast<uint16_t>(std::stoul(hex.substr(static_cast<std::size_t>(r) * digits, digits), nullptr, 16));
    }
    return g;
}

}  // namespace fonedit::testing
