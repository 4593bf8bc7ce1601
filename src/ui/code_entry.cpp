#include "app/program.h"

namespace fonedit {

void Program::enter_hanzi() {}
void Program::pick_ascii() {}

}  // namespace fonedit
