/*
 * Parses the Unifont hex file on first use, keeps it for the rest of the run, and hands out glyphs
 * as raw bytes or as rows of bits.
 */
#include "support/unifont.h"

#include <stdexcept>

#include "support/files.h"

namespace fonedit::testing {

const HexFont& unifont() {
    // If the reading throws, the static stays uninitialised and the next call tries again.
    static const HexFont font = [] {
        const std::string text = read_file(FONEDIT_UNIFONT_HEX);
        std::string error;
        std::optional<HexFont> read = read_hex_font(text, FONEDIT_UNIFONT_HEX, &error);
        if (text.empty() || !read) throw std::runtime_error("cannot read Unifont: " + error);
        return std::move(*read);
    }();
    return font;
}

std::vector<uint8_t> unifont_bytes(char32_t code) {
    auto it = unifont().glyphs.find(code);
    return it == unifont().glyphs.end() ? std::vector<uint8_t>() : it->second;
}

}  // namespace fonedit::testing

namespace fonedit::testing {

UnifontGlyph unifont_glyph(char32_t code) {
    UnifontGlyph g;
    const std::vector<uint8_t> bytes = unifont_bytes(code);
    if (bytes.empty()) return g;
    // 32 bytes are 16 rows of two, the left half first: 0x01, 0x80 become the row 0x0180. Shorter
    // glyphs have one byte a row.
    g.width = bytes.size() >= 32 ? 16 : 8;
    for (int r = 0; r < 16; ++r)
        g.rows[r] = g.width == 16 ? static_cast<uint16_t>(bytes[2 * r] << 8 | bytes[2 * r + 1]) : bytes[r];
    return g;
}

}  // namespace fonedit::testing
