// ASCII letters and hex digits as file names, kinds, key names and fonts
// spell them. Bytes outside ASCII are left as they are, whatever the
// locale.
#pragma once

#include <string>

namespace fonedit {

std::string upper(std::string text);
std::string lower(std::string text);
bool equal_ignoring_case(const std::string& a, const std::string& b);
bool starts_with_ignoring_case(const std::string& text, const std::string& prefix);
bool ends_with_ignoring_case(const std::string& text, const std::string& suffix);

// The value of a hex digit (0-9, a-f, A-F), -1 for any other character.
// Inline: the font readers ask it of every digit of a font.
inline int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace fonedit
