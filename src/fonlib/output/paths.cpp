/*
 * Splits paths at the last slash by string work alone, without touching the file system.
 */
#include "fonlib/output/paths.h"

namespace fonedit::fonlib {

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string beside(const std::string& path, const std::string& name) {
    // A path ending in a slash has an empty base name, so name is appended.
    return path.substr(0, path.size() - base_name(path).size()) + name;
}

}  // namespace fonedit::fonlib
