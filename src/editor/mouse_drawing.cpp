/*
 * Gives the mouse functions of Program empty bodies, so calling them returns at once and changes
 * nothing.
 */
#include "app/program.h"

namespace fonedit {

void Program::mouse_reset() {}
void Program::mouse_fit_to_grid() {}
void Program::mouse_poll() {}
void Program::mouse_draw() {}
void Program::mouse_erase() {}
void Program::mouse_wait_release() {}
void Program::mouse_follow_cursor(int, int) {}
void Program::mouse_track(int, int) {}

}  // namespace fonedit
