// Whole numbers read from fonts and arguments, range-checked before anyone
// computes with them: a value out of range or not wholly a number is
// refused, never wrapped or truncated.
#pragma once

#include <optional>
#include <string>

namespace fonedit::fonlib {

// The decimal number `text` is (an optional sign, then digits only), when
// it lies in [low, high]; nothing otherwise.
std::optional<long long> whole_number(const std::string& text, long long low, long long high);

}  // namespace fonedit::fonlib
