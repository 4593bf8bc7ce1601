// The F9 and Shift-F9 modes: the arrow keys insert a blank row or column at
// the cursor, or remove the one under it, shifting the dots beyond.
#include "app/program.h"
#include "editor/line_shifts.h"

namespace fonedit {

// The glyph counts as modified even when the cursor is on the edge the
// shift moves towards; then nothing moves and nothing is redrawn.
void Program::shift_at_cursor(edits::LineShift shift) {
    const EditStep step(history_, state_);
    state_.modified = 1;
    if (edits::shift_lines(state_.main_view, state_.layout, shift, cursor_dot(state_))) redraw_views();
}

// The mode: one bell at the start, then arrows shift until Esc or the
// mode's own key; every other key only rings the bell.
void Program::run_shift_mode(const ShiftMode& mode) {
    beep();
    for (;;) {
        show_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
        const KeyCode key = read_key();
        if (key == keys::kEsc || key == mode.own_key) return;
        Command op = nullptr;
        switch (key) {
        case keys::kUp: op = mode.up; break;
        case keys::kDown: op = mode.down; break;
        case keys::kLeft: op = mode.left; break;
        case keys::kRight: op = mode.right; break;
        default: break;
        }
        if (op) {
            (this->*op)();
        } else {
            beep();
        }
    }
}

void Program::add_row_column() {
    run_shift_mode({keys::kF9, &Program::insert_row_up, &Program::insert_row_down,
                           &Program::insert_column_left, &Program::insert_column_right});
}

void Program::remove_row_column() {
    run_shift_mode({keys::kShiftF9, &Program::delete_row_up, &Program::delete_row_down,
                           &Program::delete_column_left, &Program::delete_column_right});
}

void Program::insert_row_up() { shift_at_cursor(edits::LineShift::kInsertRowUp); }
void Program::insert_row_down() { shift_at_cursor(edits::LineShift::kInsertRowDown); }
void Program::insert_column_left() { shift_at_cursor(edits::LineShift::kInsertColumnLeft); }
void Program::insert_column_right() { shift_at_cursor(edits::LineShift::kInsertColumnRight); }

void Program::delete_row_up() { shift_at_cursor(edits::LineShift::kDeleteRowUp); }
void Program::delete_row_down() { shift_at_cursor(edits::LineShift::kDeleteRowDown); }
void Program::delete_column_left() { shift_at_cursor(edits::LineShift::kDeleteColumnLeft); }
void Program::delete_column_right() { shift_at_cursor(edits::LineShift::kDeleteColumnRight); }

}  // namespace fonedit
