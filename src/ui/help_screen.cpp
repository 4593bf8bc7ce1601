#include "app/program.h"

namespace fonedit {

void Program::show_help() {}

}  // namespace fonedit
