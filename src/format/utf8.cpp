#include "format/utf8.h"

namespace fonedit {

namespace {

// The range the byte after a lead byte must fall in: tighter than 80-BF
// for the leads whose shortest forms or scalar values end early.
struct SecondByteRange {
    unsigned char low = 0x80, high = 0xBF;
};

SecondByteRange second_byte_range(unsigned char lead) {
    switch (lead) {
        case 0xE0: return {0xA0, 0xBF};  // below A0: an overlong 2-byte value
        case 0xED: return {0x80, 0x9F};  // from A0: the surrogates
        case 0xF0: return {0x90, 0xBF};  // below 90: an overlong 3-byte value
        case 0xF4: return {0x80, 0x8F};  // from 90: past U+10FFFF
        default: return {};
    }
}

}  // namespace

std::size_t utf8_sequence_length(const std::string& text, std::size_t i) {
    if (i >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    // C0 and C1 only start overlong forms of ASCII; F5-FF start nothing.
    const std::size_t length = lead < 0x80                  ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > text.size()) return 0;
    if (length == 1) return 1;
    const SecondByteRange range = second_byte_range(lead);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < range.low || second > range.high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

bool valid_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string utf8_of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace fonedit
