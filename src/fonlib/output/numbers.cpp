/*
 * Parses decimal text strictly within bounds, and formats hex digits and file names for output.
 */
#include "fonlib/output/numbers.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fonedit::fonlib {

std::optional<long long> whole_number(std::string_view text, long long low, long long high) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t digits_from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits_from == text.size()) return std::nullopt;
    // The magnitude, up to that of the smallest long long, as strtoll takes it.
    const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + (negative ? 1 : 0);
    unsigned long long n = 0;
    for (size_t i = digits_from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests n * 10 + digit > limit without computing it. With limit 9223372036854775807 and
        // digit 8 the bound is 922337203685477579, so an n of 922337203685477580 is refused; for a
        // negative number the limit is one higher and it passes.
        if (n > (limit - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    // Negated while unsigned, because the smallest long long has a magnitude no positive long long
    // can hold.
    const long long value = negative ? static_cast<long long>(0 - n) : static_cast<long long>(n);
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::string hex_digits(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string comment_safe(const std::string& name) {
    std::string shown;
    for (char c : name) shown += std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._-+ ", c) ? c : '_';
    return shown;
}

}  // namespace fonedit::fonlib
