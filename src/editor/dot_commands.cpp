#include "app/program.h"

namespace fonedit {

void Program::toggle_dot() {}
void Program::invert_dots() {}
void Program::fill_dots() {}
void Program::mirror_dots() {}
void Program::clear_dots() {}
void Program::rotate_glyph() {}
void Program::restore_glyph() {}
void Program::show_changed_dot(int, int) {}

}  // namespace fonedit
