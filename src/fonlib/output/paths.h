// The parts of a path that fonlib looks at: the file's own name, its
// folder, and a file beside it. Paths are taken as written, nothing
// resolved.
#pragma once

#include <string>

namespace fonedit::fonlib {

// "CHS16.FON" of "fonts/CHS16.FON" (and of "CHS16.FON").
std::string base_name(const std::string& path);
// "fonts" of "fonts/CHS16.FON", "." of "CHS16.FON", "/" of "/CHS16.FON".
std::string directory_of(const std::string& path);
// "fonts/CHS16.AUX" of "fonts/CHS16.FON" and "CHS16.AUX": the path with its
// file's name replaced.
std::string beside(const std::string& path, const std::string& name);

}  // namespace fonedit::fonlib
