#include "app/program.h"

namespace fonedit {

void Program::toggle_block_mark() {}
void Program::copy_block() {}
void Program::cut_block() {}
void Program::paste_block() {}

}  // namespace fonedit
