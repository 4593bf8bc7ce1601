#include "support/unifont.h"

#include <stdexcept>

#include "support/files.h"

namespace fonedit::testing {

const HexFont& unifont() {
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
