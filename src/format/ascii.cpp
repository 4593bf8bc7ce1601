/*
 * Changes and compares text by ASCII case alone, byte by byte through one pair of character
 * helpers, so bytes from 0x80 up pass unchanged and must match exactly.
 */
#include "format/ascii.h"

namespace fonedit {

namespace {

char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string upper(std::string text) {
    for (char& c : text) c = upper_char(c);
    return text;
}

std::string lower(std::string text) {
    for (char& c : text) c = lower_char(c);
    return text;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    // With the sizes known to be equal, one counter can index both texts.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_char(a[i]) != lower_char(b[i])) return false;
    return true;
}

bool starts_with_ignoring_case(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool ends_with_ignoring_case(const std::string& text, const std::string& suffix) {
    // The size test must come first: the subtraction is unsigned and would wrap for a suffix
    // longer than the text.
    return text.size() >= suffix.size() && equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace fonedit
