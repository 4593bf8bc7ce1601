// The F9 and Shift-F9 modes: the arrow keys insert a blank row or column at
// the cursor, or remove the one under it, shifting the dots beyond.
#include "app/program.h"
#include "editor/line_shifts.h"

namespace fonedit {

namespace {

// The glyph counts as modified even when the cursor is on the edge the
// shift moves towards; then nothing moves and nothing is redrawn.
void shift(Program& p, edits::LineShift shift) {
    EditorState& s = p.state_;
    s.modified = 1;
    if (edits::shift_lines(s.main_view, s.layout, shift, cursor_dot(s))) p.redraw_views();
}

struct ShiftMode {
    KeyCode own_key;
    Command up, down, left, right;
};

// The mode: one bell at the start, then arrows shift until Esc or the
// mode's own key; every other key only rings the bell.
void run_shift_mode(Program& p, const ShiftMode& mode) {
    p.beep();
    for (;;) {
        p.show_cursor(p.state_.cursor_x, p.state_.cursor_y);
        const KeyCode key = p.read_key();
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
            (p.*op)();
        } else {
            p.beep();
        }
    }
}

}  // namespace

void Program::add_row_column() {
    run_shift_mode(*this, {keys::kF9, &Program::insert_row_up, &Program::insert_row_down,
                           &Program::insert_column_left, &Program::insert_column_right});
}

void Program::remove_row_column() {
    run_shift_mode(*this, {keys::kShiftF9, &Program::delete_row_up, &Program::delete_row_down,
                           &Program::delete_column_left, &Program::delete_column_right});
}

void Program::insert_row_up() { shift(*this, edits::LineShift::kInsertRowUp); }
void Program::insert_row_down() { shift(*this, edits::LineShift::kInsertRowDown); }
void Program::insert_column_left() { shift(*this, edits::LineShift::kInsertColumnLeft); }
void Program::insert_column_right() { shift(*this, edits::LineShift::kInsertColumnRight); }

void Program::delete_row_up() { shift(*this, edits::LineShift::kDeleteRowUp); }
void Program::delete_row_down() { shift(*this, edits::LineShift::kDeleteRowDown); }
void Program::delete_column_left() { shift(*this, edits::LineShift::kDeleteColumnLeft); }
void Program::delete_column_right() { shift(*this, edits::LineShift::kDeleteColumnRight); }

}  // namespace fonedit
