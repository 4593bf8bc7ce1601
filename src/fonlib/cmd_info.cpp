/*
 * Answers the info subcommand with a FonlibError, which run_fonlib prints before returning
 * kFailed.
 */
#include "fonlib/command_line.h"
#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

int run_info(const std::vector<std::string>&, std::ostream&, std::ostream&) {
    throw FonlibError("info: not yet available");
}

}  // namespace fonedit::fonlib
