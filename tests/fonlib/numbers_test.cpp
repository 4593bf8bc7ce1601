// Whole numbers from fonts and arguments: refused past their range or
// when not wholly a number, never wrapped to one that fits.
#include <gtest/gtest.h>

#include <climits>

#include "fonlib/output/numbers.h"

namespace fonedit::fonlib {
namespace {

TEST(WholeNumber, TakesOnlyDecimalNumbersWithinTheRange) {
    const struct {
        const char* text;
        long long low, high;
        std::optional<long long> want;
    } cases[] = {
        {"24", 0, 1024, 24},
        {"-3", -32768, 32767, -3},
        {"+7", 0, 10, 7},
        {"0", 0, 0, 0},
        {"1024", 0, 1024, 1024},
        {"1025", 0, 1024, std::nullopt},
        {"-1", 0, 1024, std::nullopt},
        {"4294967320", 0, 1024, std::nullopt},           // 24 once the top bits are dropped
        {"2147483648", -2147483648LL, 2147483647, std::nullopt},
        {"-9223372036854775809", -32768, 32767, std::nullopt},
        {"99999999999999999999", 0, 94, std::nullopt},   // past 64 bits
        {"", 0, 94, std::nullopt},
        {"-", -5, 5, std::nullopt},
        {" 5", 0, 94, std::nullopt},
        {"5 ", 0, 94, std::nullopt},
        {"1e3", 0, 5000, std::nullopt},
        {"0x10", 0, 94, std::nullopt},
        {"16-4294967312", 0, 94, std::nullopt},
        {"9223372036854775807", 0, LLONG_MAX, LLONG_MAX},  // the ends of 64 bits, and one past
        {"-9223372036854775808", LLONG_MIN, 0, LLONG_MIN},
        {"9223372036854775808", 0, LLONG_MAX, std::nullopt},
        {"-9223372036854775809", LLONG_MIN, 0, std::nullopt},
        {"000000000000000000000000012", 0, 94, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(whole_number(c.text, c.low, c.high), c.want) << "'" << c.text << "'";
}

}  // namespace
}  // namespace fonedit::fonlib
