// Walking UTF-8 text one character at a time.
#pragma once

#include <cstddef>
#include <string>

namespace fonedit {

// Length of the UTF-8 sequence that starts at text[i] (1 to 4), or 0 when
// it is malformed or cut short.
std::size_t utf8_sequence_length(const std::string& text, std::size_t i);

}  // namespace fonedit
