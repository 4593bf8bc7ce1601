#include "app/program.h"

namespace fonedit {

void Program::exchange_views() {}
void Program::copy_aux_to_main() {}

}  // namespace fonedit
