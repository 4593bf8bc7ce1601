/*
 * Measures one UTF-8 sequence by its lead byte, then checks its continuation bytes.
 */
#include "platform/utf8_chars.h"

namespace fonedit {

std::size_t utf8_sequence_length(const std::string& text, std::size_t i) {
    if (i >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0xE4 gives 3; a continuation byte such as 0x80 fits no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Tested before the loop, which then stays inside the text.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace fonedit
