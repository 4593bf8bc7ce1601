// TeX's generic font files (GF), as METAFONT and hbf2gf write them, read
// back by the tests: each character's black pixels.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace fonedit::fonlib::testing {

// The black pixels of one character, as (m, n): m the column, growing
// right, n the row, growing up.
using GfPixels = std::set<std::pair<int, int>>;

// Each character of the GF file's bytes by its code (0 to 255); nothing
// when the bytes are no GF file or its commands run past their end.
std::optional<std::map<int, GfPixels>> read_gf(const std::string& bytes);

}  // namespace fonedit::fonlib::testing
