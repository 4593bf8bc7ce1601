#include "platform/mouse_driver.h"

#include <utility>

#include "platform/display_surface.h"
#include "platform/end_signals.h"
#include "platform/input_source.h"

namespace fonedit {

namespace {
constexpr int kCountedButtons = 2;  // function 6 knows left (0) and right (1)
constexpr uint16_t kButtonBits[kCountedButtons] = {MouseState::kLeft, MouseState::kRight};
}  // namespace

void MouseState::update(int x, int y, uint16_t buttons) {
    for (int b = 0; b < kCountedButtons; ++b) {
        bool was_down = buttons_ & kButtonBits[b];
        bool is_down = buttons & kButtonBits[b];
        if (was_down && !is_down) ++releases_[b];
    }
    x_ = x;
    y_ = y;
    buttons_ = buttons;
}

void MouseState::warp(int x, int y) {
    // Stored inside the limits, so that a later change of limits does not
    // bring back a position the program never asked for.
    x_ = clamp(x, min_x_, max_x_);
    y_ = clamp(y, min_y_, max_y_);
}

void MouseState::set_x_limits(int min_x, int max_x) {
    if (min_x > max_x) std::swap(min_x, max_x);
    min_x_ = min_x;
    max_x_ = max_x;
}

void MouseState::set_y_limits(int min_y, int max_y) {
    if (min_y > max_y) std::swap(min_y, max_y);
    min_y_ = min_y;
    max_y_ = max_y;
}

void MouseState::add_releases(int button, int count) {
    if (button >= 0 && button < kCountedButtons) releases_[button] += count;
}

int MouseState::take_release_count(int button) {
    if (button < 0 || button >= kCountedButtons) return 0;
    return std::exchange(releases_[button], 0);
}

MouseDriver::ResetResult MouseDriver::reset() {
    if (!input_) return {0, 0};
    // A reset gives the whole screen back to the pointer and forgets
    // releases, as the driver's own reset did.
    state_.set_x_limits(0, DisplaySurface::kWidth - 1);
    state_.set_y_limits(0, DisplaySurface::kHeight - 1);
    state_.take_release_count(0);
    state_.take_release_count(1);
    return {0xFFFF, 0xFFFF};
}

MouseDriver::Status MouseDriver::status() {
    // The loops that wait for a button to be let go pass here.
    EndSignals::throw_if_received();
    if (input_) input_->poll_mouse(state_);
    return {state_.buttons(), state_.x(), state_.y()};
}

void MouseDriver::set_position(int x, int y) {
    state_.warp(x, y);
    if (input_) input_->warp_pointer(state_.x(), state_.y());
}

int MouseDriver::release_count(int button) { return state_.take_release_count(button); }

void MouseDriver::set_x_limits(int min_x, int max_x) { state_.set_x_limits(min_x, max_x); }

void MouseDriver::set_y_limits(int min_y, int max_y) { state_.set_y_limits(min_y, max_y); }

}  // namespace fonedit
