// The F9 and Shift-F9 modes: the arrow keys insert a blank row or column at
// the cursor, or remove the one under it, shifting the dots beyond.
#include "app/program.h"
#include "editor/session_commands.h"

namespace fonedit {

// The mode: one bell at the start, then arrows shift until Esc or the
// mode's own key; every other key only rings the bell.
void Program::run_shift_mode(const ShiftMode& mode) {
    beep();
    for (;;) {
        show_cursor(surface(), session_.state, screen_layout(), colours_, session_.state.cursor_x,
                    session_.state.cursor_y);
        const KeyCode key = read_key();
        if (key == keys::kEsc || key == mode.own_key) return;
        EditCommand op = nullptr;
        switch (key) {
        case keys::kUp: op = mode.up; break;
        case keys::kDown: op = mode.down; break;
        case keys::kLeft: op = mode.left; break;
        case keys::kRight: op = mode.right; break;
        default: break;
        }
        if (op) {
            run_edit(op);
        } else {
            beep();
        }
    }
}

void Program::add_row_column() {
    run_shift_mode({keys::kF9, commands::insert_row_up, commands::insert_row_down, commands::insert_column_left,
                    commands::insert_column_right});
}

void Program::remove_row_column() {
    run_shift_mode({keys::kShiftF9, commands::delete_row_up, commands::delete_row_down, commands::delete_column_left,
                    commands::delete_column_right});
}

}  // namespace fonedit
