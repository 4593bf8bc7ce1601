// fonlib as a whole: picks the subcommand its first argument names and
// turns every failure into a message and an exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fonedit::fonlib {

// The program: args without the program name. Returns the exit status.
int run_fonlib(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fonedit::fonlib
