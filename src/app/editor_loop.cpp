// The editor proper: one key per pass, the cursor keys and Esc handled
// here, every other key through the command table.
#include <cstdio>

#include "app/program.h"
#include "editor/navigation.h"
#include "ui/texts.h"

namespace fonedit {

void Program::run_editor() {
    mouse_reset();
    if (open_font(1) == -1) {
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
    show_cursor_position(labels_, state_, colours_);
    wait_for_key();
    const KeyCode key = read_key();
    const uint8_t shift = platform_.keyboard.shift_flags();
    hide_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
    if (key == keys::kEsc) {
        if (ask_yes_no(texts::kAskLeave) == 1) {
            while (ask_save_if_modified() != 0) {
            }
            given_back_.reset();  // the editor ends: nothing to come back to
            platform_.video.close();
            platform_.console.set_graphics(false);
            return false;
        }
    } else if (!move_cursor_with_key(key, shift)) {
        if (dispatch_command(key)) {
            if (state_.leave_editor == 1) {
                state_.leave_editor = 0;
                return false;
            }
        } else {
            ring_unbound_bell();
        }
    }
    show_window_title();
    show_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
    mouse_follow_cursor(state_.cursor_x, state_.cursor_y);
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
bool Program::move_cursor_with_key(KeyCode key, uint8_t shift) {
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
    const int old_x = state_.cursor_x;
    const int old_y = state_.cursor_y;
    if (!(shift & (keys::kRightShift | keys::kLeftShift))) {
        step_cursor(state_, step);
        return true;
    }
    // Drawing: one step, undone with the cursor back where it was.
    const EditStep drawn(history_, state_);
    step_cursor(state_, step);
    copy_dot_to_cursor(old_x, old_y);
    return true;
}

}  // namespace fonedit
