#include "fonlib/command_line.h"
#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

int run_export(const std::vector<std::string>&, std::ostream&, std::ostream&) {
    throw FonlibError("export: not yet available");
}

}  // namespace fonedit::fonlib
