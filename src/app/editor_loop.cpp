// The editor proper: one key per pass, the cursor keys and Esc handled
// here, every other key through the command table.
#include <cstdio>

#include "app/program.h"
#include "editor/navigation.h"
#include "editor/session_commands.h"
#include "ui/texts.h"

namespace fonedit {

void Program::run_editor() {
    mouse_reset();
    if (!open_font(AuxView::kClear).opened()) {
        write_console(texts::kPressKeyToReturn);
        read_key();
        return;
    }
    show_window_title();
    run_editor_loop();
}

void Program::run_editor_loop() {
    while (handle_next_key()) {
    }
}

// One pass of the loop: waits for a key and handles it; false once the
// editor is to end.
bool Program::handle_next_key() {
    show_cursor_position(labels_, session_.state, colours_);
    wait_for_key();
    const KeyCode key = read_key();
    const bool shift_held = (platform_.keyboard.shift_flags() & (keys::kRightShift | keys::kLeftShift)) != 0;
    hide_cursor(surface(), session_.state, screen_layout(), colours_, session_.state.cursor_x, session_.state.cursor_y);
    if (key == keys::kEsc) {
        if (leave_if_confirmed()) return false;
    } else if (!move_cursor_with_key(key, shift_held)) {
        if (dispatch_command(key, shift_held)) {
            if (session_.state.leave_editor) {
                session_.state.leave_editor = false;
                return false;
            }
        } else {
            ring_unbound_bell();
        }
    }
    show_window_title();
    show_cursor(surface(), session_.state, screen_layout(), colours_, session_.state.cursor_x, session_.state.cursor_y);
    mouse_follow_cursor(session_.state.cursor_x, session_.state.cursor_y);
    return true;
}

// The clock in the status panel is drawn on the first wait and whenever the
// minute changes; the mouse draws between keys. Between passes the wait
// sleeps until input comes, the clock's next second, or a signal.
void Program::wait_for_key() {
    for (bool first = true;; first = false) {
        if (!first) platform_.keyboard.wait_for_input(platform_.clock.ms_to_next_second());
        if (platform_.keyboard.key_waiting()) return;
        const TimeOfDay t = platform_.clock.now();
        std::snprintf(labels_.line(), LabelBand::kLineBytes, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                      t.second % 100);
        if (labels_.line()[4] != clock_minute_digit_) {
            clock_minute_digit_ = labels_.line()[4];
            labels_.line()[5] = '\0';
            draw_clock(labels_, colours_);
        }
        mouse_poll();
    }
}

// Moves the cursor for an arrow or keypad key, with wrap-around; with Shift
// the dot at the old position is copied to the new one. false for other keys.
bool Program::move_cursor_with_key(KeyCode key, bool shift_held) {
    CursorStep step;
    switch (key) {
        case keys::kUp:
        case keys::kKeypad8: step = CursorStep::kUp; break;
        case keys::kDown:
        case keys::kKeypad2: step = CursorStep::kDown; break;
        case keys::kLeft:
        case keys::kKeypad4: step = CursorStep::kLeft; break;
        case keys::kRight:
        case keys::kKeypad6: step = CursorStep::kRight; break;
        default: return false;
    }
    if (shift_held)
        repaint(commands::draw_with_cursor(session_, step));
    else
        step_cursor(session_.state, step);
    return true;
}

}  // namespace fonedit
