// Mouse drawing: the cursor follows the pointer over the grid, the left
// button sets the dots the pointer is seen over, the right one clears them.
// The mouse is looked at only between keys, from the editor loop's wait.
#include "app/program.h"
#include "editor/navigation.h"
#include "editor/session_commands.h"

namespace fonedit {

namespace {

constexpr uint16_t kNoButton = 0;
constexpr uint16_t kLeftOnly = 1;
constexpr uint16_t kRightOnly = 2;
constexpr uint16_t kLeftAndRight = 3;
constexpr int kLeftButton = 0;   // function 6 button numbers
constexpr int kRightButton = 1;

}  // namespace

void Program::mouse_reset() {
    const MouseDriver::ResetResult r = platform_.mouse.reset();
    if (r.installed() && r.button_count() > 1) mouse_present_ = true;
}

void Program::mouse_fit_to_grid() {
    if (!mouse_present_) return;
    const ScreenLayout at = screen_layout();
    platform_.mouse.set_x_limits(at.grid_left + 1, at.grid_right() - 3);
    platform_.mouse.set_y_limits(at.grid_top + 1, at.grid_bottom() - 2);
    platform_.mouse.set_position(at.grid_left + 2, at.grid_top + 2);
}

void Program::mouse_follow_cursor(int x, int y) {
    if (!mouse_present_) return;
    const ScreenLayout at = screen_layout();
    platform_.mouse.set_position(at.cell_left(x) + 1, at.cell_top(y) + 1);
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
    const GlyphDot d = screen_layout().dot_under_pointer(x, y);
    if (d == cursor_dot(session_.state)) return;
    hide_cursor(surface(), session_.state, screen_layout(), colours_, session_.state.cursor_x, session_.state.cursor_y);
    set_cursor(session_.state, d);
    show_cursor(surface(), session_.state, screen_layout(), colours_, session_.state.cursor_x, session_.state.cursor_y);
    show_cursor_position(labels_, session_.state, colours_);
}

void Program::mouse_draw() {
    if (mouse_present_) mouse_stroke(true, kLeftButton);
}

void Program::mouse_erase() {
    if (mouse_present_) mouse_stroke(false, kRightButton);
}

// One stroke while `button` is held, one step of the history from press
// to release; the window's title shows the glyph modified at once.
void Program::mouse_stroke(bool on, int button) {
    {
        const EditStep step(session_.history, session_.state);
        session_.state.modified = true;
        stroke_dots(on, button);
    }
    show_window_title();
}

// Sets (on) or clears the dots the pointer is found over at each poll,
// until that button is released.
void Program::stroke_dots(bool on, int button) {
    EditorState& s = session_.state;
    MouseDriver& mouse = platform_.mouse;
    MouseDriver::Status st = mouse.status();
    if (st.buttons == kLeftAndRight) {
        mouse_wait_release();
        return;
    }
    const ScreenLayout at = screen_layout();
    const GlyphDot start = at.dot_under_pointer(st.x, st.y);
    if (start != cursor_dot(s)) {
        hide_cursor(surface(), s, at, colours_, s.cursor_x, s.cursor_y);
        set_cursor(s, start);
        show_cursor_position(labels_, s, colours_);
    }
    repaint(commands::stroke_dot(session_, on));  // the cell goes with the cursor
    show_cursor(surface(), s, at, colours_, s.cursor_x, s.cursor_y);

    while (mouse.release_count(button) == 0) {
        st = mouse.status();
        const GlyphDot next = at.dot_under_pointer(st.x, st.y);
        if (next == cursor_dot(s)) continue;
        const GlyphDot old = cursor_dot(s);
        set_cursor(s, next);
        repaint(commands::stroke_dot(session_, on));  // the cell goes with the cursor
        hide_cursor(surface(), s, at, colours_, old.x, old.y);
        show_cursor(surface(), s, at, colours_, s.cursor_x, s.cursor_y);
        show_cursor_position(labels_, s, colours_);
    }
}

void Program::mouse_wait_release() {
    if (!mouse_present_) return;
    while (platform_.mouse.status().buttons != kNoButton) {
    }
}

}  // namespace fonedit
