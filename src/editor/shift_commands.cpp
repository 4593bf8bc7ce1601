// The F9 and Shift-F9 modes: the arrow keys insert a blank row or column at
// the cursor, or remove the one under it, shifting the dots beyond.
#include "app/program.h"

namespace fonedit {

namespace {

enum class Axis { kRows, kColumns };

// Line `to` takes the dots of line `from` over its whole length.
void copy_line(EditorState& s, Axis axis, int from, int to) {
    if (axis == Axis::kRows) {
        for (int x = 0; x < s.grid_width; ++x) s.set_dot(s.main_view, x, to, s.dot(s.main_view, x, from));
    } else {
        for (int y = 0; y < s.grid_height; ++y) s.set_dot(s.main_view, to, y, s.dot(s.main_view, from, y));
    }
}

void clear_line(EditorState& s, Axis axis, int line) {
    if (axis == Axis::kRows) {
        for (int x = 0; x < s.grid_width; ++x) s.set_dot(s.main_view, x, line, false);
    } else {
        for (int y = 0; y < s.grid_height; ++y) s.set_dot(s.main_view, line, y, false);
    }
}

// Lines first+1..last move towards `first` by one (line `first` is lost)
// and line `last` becomes blank. Ascending order reads each line before it
// is overwritten. Nothing moves, and nothing is redrawn, when first == last.
void shift_towards_start(Program& p, Axis axis, int first, int last) {
    p.state_.modified = 1;
    if (first == last) return;
    for (int line = first; line < last; ++line) copy_line(p.state_, axis, line + 1, line);
    clear_line(p.state_, axis, last);
    p.redraw_views();
}

// Lines first..last-1 move towards `last` by one (line `last` is lost) and
// line `first` becomes blank; descending order for the same reason.
void shift_towards_end(Program& p, Axis axis, int first, int last) {
    p.state_.modified = 1;
    if (first == last) return;
    for (int line = last; line > first; --line) copy_line(p.state_, axis, line - 1, line);
    clear_line(p.state_, axis, first);
    p.redraw_views();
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

void Program::insert_row_up() { shift_towards_start(*this, Axis::kRows, 0, state_.cursor_y); }
void Program::insert_row_down() { shift_towards_end(*this, Axis::kRows, state_.cursor_y, state_.grid_height - 1); }
void Program::insert_column_left() { shift_towards_start(*this, Axis::kColumns, 0, state_.cursor_x); }
void Program::insert_column_right() {
    shift_towards_end(*this, Axis::kColumns, state_.cursor_x, state_.grid_width - 1);
}

void Program::delete_row_up() { shift_towards_start(*this, Axis::kRows, state_.cursor_y, state_.grid_height - 1); }
void Program::delete_row_down() { shift_towards_end(*this, Axis::kRows, 0, state_.cursor_y); }
void Program::delete_column_left() {
    shift_towards_start(*this, Axis::kColumns, state_.cursor_x, state_.grid_width - 1);
}
void Program::delete_column_right() { shift_towards_end(*this, Axis::kColumns, 0, state_.cursor_x); }

}  // namespace fonedit
