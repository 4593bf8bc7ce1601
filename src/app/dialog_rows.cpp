/*
 * Draws and blanks the save dialog's rows through the program's one message line, so a row's text
 * must be drawn before the next is set.
 */
#include "app/dialog_rows.h"

#include "app/program.h"

namespace fonedit::dialog {

void draw_row(Program& program, int row, const char* text, int right_column) {
    program.set_message(text);
    program.draw_label(row, kLeftColumn, row, right_column, program.colours_.text_fg, program.colours_.screen_bg);
}

void clear(Program& program, int last_row) {
    program.clear_cells(program.colours_.screen_bg, program.colours_.text_fg, kPromptRow, last_row, kLeftColumn,
                        kRightColumn);
}

void show_failure(Program& program, const char* what, const char* key_hint, bool bell) {
    draw_row(program, kMessageRow, what);
    draw_row(program, kKeyRow, key_hint);
    if (bell) program.beep();
    // The key's value is dropped: it only holds the message until the user has seen it.
    program.read_key();
}

}  // namespace fonedit::dialog
