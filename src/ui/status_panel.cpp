#include "app/program.h"

namespace fonedit {

void Program::draw_labels() {}
void Program::show_glyph_code() {}
void Program::show_cursor_position() {}

}  // namespace fonedit
