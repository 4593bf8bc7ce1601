#include "app/program.h"

namespace fonedit {

void Program::set_message(const char*) {}
void Program::format_message(const char*, ...) {}
void Program::draw_label(int, int, int, int, int, int) {}
void Program::beep() {}

}  // namespace fonedit
