// UTF-8: walking text one character at a time, and encoding a character.
#pragma once

#include <cstddef>
#include <string>

namespace fonedit {

// Length of the UTF-8 sequence that starts at text[i] (1 to 4), or 0 when
// it is malformed or cut short. Only the shortest form of a scalar value
// counts: overlong forms, surrogates (U+D800-U+DFFF) and values past
// U+10FFFF are malformed.
std::size_t utf8_sequence_length(const std::string& text, std::size_t i);

// Is the whole of `text` well-formed UTF-8?
bool valid_utf8(const std::string& text);

// The UTF-8 form of a scalar value.
std::string utf8_of(char32_t cp);

}  // namespace fonedit
