#include "fonlib/output/numbers.h"

#include <cerrno>
#include <cstdlib>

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

}  // namespace fonedit::fonlib
