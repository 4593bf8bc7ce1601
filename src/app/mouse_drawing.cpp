// Mouse drawing: the cursor follows the pointer over the grid, the left
// button sets the dots the pointer is seen over, the right one clears them.
// The mouse is looked at only between keys, from the editor loop's wait.
#include "app/program.h"
#include "editor/geometry.h"
#include "editor/glyph_edits.h"
#include "editor/navigation.h"

namespace fonedit {

namespace {

constexpr uint16_t kDriverInstalled = 0xFFFF;
constexpr uint16_t kNoButton = 0;
constexpr uint16_t kLeftOnly = 1;
constexpr uint16_t kRightOnly = 2;
constexpr uint16_t kLeftAndRight = 3;
constexpr int kLeftButton = 0;   // function 6 button numbers
constexpr int kRightButton = 1;

}  // namespace

void Program::mouse_reset() {
    const MouseDriver::ResetResult r = platform_.mouse.reset();
    if (r.status == kDriverInstalled && r.buttons > 1) mouse_present_ = 1;
}

void Program::mouse_fit_to_grid() {
    if (!mouse_present_) return;
    const EditorState& s = state_;
    const int p = s.pitch();
    platform_.mouse.set_x_limits(s.grid_left + 1, s.grid_left + p * s.grid_width - 3);
    platform_.mouse.set_y_limits(s.grid_top + 1, s.grid_top + p * s.grid_height - 2);
    platform_.mouse.set_position(s.grid_left + 2, s.grid_top + 2);
}

void Program::mouse_follow_cursor(int x, int y) {
    if (!mouse_present_) return;
    const int p = state_.pitch();
    platform_.mouse.set_position(state_.grid_left + p * x + 1, state_.grid_top + p * y + 1);
}

void Program::mouse_poll() {
    if (!mouse_present_) return;
    const MouseDriver::Status st = platform_.mouse.status();
    switch (st.buttons) {
    case kNoButton: mouse_track(st.x, st.y); break;
    case kLeftOnly: mouse_draw(); break;
    case kRightOnly: mouse_erase(); break;
    case kLeftAndRight: mouse_wait_release(); break;
    default: break;  // the middle button, alone or with others
    }
}

void Program::mouse_track(int x, int y) {
    if (!mouse_present_) return;
    const GlyphDot d = dot_under_pointer(state_, x, y);
    if (d == cursor_dot(state_)) return;
    hide_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
    set_cursor(state_, d);
    show_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
    show_cursor_position(labels_, state_, colours_);
}

void Program::mouse_draw() {
    if (mouse_present_) mouse_stroke(true, kLeftButton);
}

void Program::mouse_erase() {
    if (mouse_present_) mouse_stroke(false, kRightButton);
}

// Gives the cursor dot the stroke's value when it does not have it yet,
// with its preview pixel; the cell is drawn by the caller's show_cursor.
void Program::paint_cursor_dot(bool on) {
    if (edits::put_dot(state_.main_view, state_.layout, cursor_dot(state_), on))
        draw_main_preview_dot(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
}

// One stroke while `button` is held, one step of the history from press
// to release; the window's title shows the glyph modified at once.
void Program::mouse_stroke(bool on, int button) {
    {
        const EditStep step(history_, state_);
        state_.modified = 1;
        stroke_dots(on, button);
    }
    show_window_title();
}

// Sets (on) or clears the dots the pointer is found over at each poll,
// until that button is released.
void Program::stroke_dots(bool on, int button) {
    EditorState& s = state_;
    MouseDriver& mouse = platform_.mouse;
    MouseDriver::Status st = mouse.status();
    if (st.buttons == kLeftAndRight) {
        mouse_wait_release();
        return;
    }
    const GlyphDot start = dot_under_pointer(s, st.x, st.y);
    if (start != cursor_dot(s)) {
        hide_cursor(surface(), s, colours_, s.cursor_x, s.cursor_y);
        set_cursor(s, start);
        show_cursor_position(labels_, s, colours_);
    }
    paint_cursor_dot(on);
    show_cursor(surface(), s, colours_, s.cursor_x, s.cursor_y);

    while (mouse.release_count(button) == 0) {
        st = mouse.status();
        const GlyphDot next = dot_under_pointer(s, st.x, st.y);
        if (next == cursor_dot(s)) continue;
        const GlyphDot old = cursor_dot(s);
        set_cursor(s, next);
        paint_cursor_dot(on);
        hide_cursor(surface(), s, colours_, old.x, old.y);
        show_cursor(surface(), s, colours_, s.cursor_x, s.cursor_y);
        show_cursor_position(labels_, s, colours_);
    }
}

void Program::mouse_wait_release() {
    if (!mouse_present_) return;
    while (platform_.mouse.status().buttons != kNoButton) {
    }
}

}  // namespace fonedit
