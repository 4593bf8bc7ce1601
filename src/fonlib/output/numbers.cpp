#include "fonlib/output/numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fonedit::fonlib {

std::optional<long long> whole_number(const std::string& text, long long low, long long high) {
    size_t digits_from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits_from == text.size()) return std::nullopt;
    for (size_t i = digits_from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || n < low || n > high) return std::nullopt;
    return n;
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
