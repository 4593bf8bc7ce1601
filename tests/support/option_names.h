// The long options a usage text or a guide names, for checking the two
// against each other.
#pragma once

#include <regex>
#include <set>
#include <string>

namespace fonedit::testing {

inline std::set<std::string> options_in(const std::string& text) {
    static const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

}  // namespace fonedit::testing
