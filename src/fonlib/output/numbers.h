// Whole numbers read from fonts and arguments, range-checked before anyone
// computes with them: a value out of range or not wholly a number is
// refused, never wrapped or truncated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fonedit::fonlib {

// The decimal number `text` is (an optional sign, then digits only), when
// it lies in [low, high]; nothing otherwise. Read in place (a font has
// tens of thousands of them), its digits summed with no overflow.
std::optional<long long> whole_number(std::string_view text, long long low, long long high);

// `value` in upper-case hex, at least `digits` digits: "00A1".
std::string hex_digits(unsigned value, int digits);
// A file name as a C comment may show it: letters, digits and "._-+ ",
// any other byte an underscore (so that no name closes the comment).
std::string comment_safe(const std::string& name);

}  // namespace fonedit::fonlib
