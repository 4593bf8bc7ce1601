#include "app/program.h"

namespace fonedit {

void Program::draw_cell(int, int, int) {}
void Program::show_cursor(int, int) {}
void Program::hide_cursor(int, int) {}
void Program::draw_block_cells() {}
void Program::clear_grid_pane() {}
void Program::draw_frames() {}
void Program::draw_grid() {}
void Program::draw_main_preview() {}
void Program::draw_aux_preview() {}
void Program::redraw_all() {}
void Program::redraw_views() {}

}  // namespace fonedit
