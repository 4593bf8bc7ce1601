#include "platform/mouse_driver.h"

namespace fonedit {

void MouseState::update(int, int, uint16_t) {}
void MouseState::warp(int, int) {}
void MouseState::set_x_limits(int, int) {}
void MouseState::set_y_limits(int, int) {}
int MouseState::take_release_count(int) { return 0; }

MouseDriver::ResetResult MouseDriver::reset() { return {0, 0}; }
MouseDriver::Status MouseDriver::status() { return {0, 0, 0}; }
void MouseDriver::set_position(int, int) {}
int MouseDriver::release_count(int) { return 0; }
void MouseDriver::set_x_limits(int, int) {}
void MouseDriver::set_y_limits(int, int) {}

}  // namespace fonedit
