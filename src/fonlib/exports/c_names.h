// Names that generated C must not take: the keywords of C (C99 to C23)
// and of C++ (the output is compiled as both), and the macros that the
// headers an export includes define (<stdint.h>, <stddef.h>, <limits.h>
// with the POSIX limits glibc adds, <avr/pgmspace.h>), with the macros
// GNU compilers predefine in their own modes.
#pragma once

#include <string>

namespace fonedit::fonlib {

bool is_c_keyword(const std::string& word);
bool is_system_macro(const std::string& word);

}  // namespace fonedit::fonlib
