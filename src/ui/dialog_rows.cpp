/*
 * Draws and blanks dialog rows by two routes: messages go through the label band with both colours
 * given, questions straight to the display surface. The question functions set no background, so
 * they use the current one.
 */
#include "ui/dialog_rows.h"

#include "platform/display_surface.h"
#include "ui/input_fields.h"
#include "ui/label_band.h"

namespace fonedit::dialog {

namespace {
constexpr int kQuestionRow = 12;
constexpr int kQuestionColour = 14;
}  // namespace

void draw_row(LabelBand& labels, const ColorScheme& c, int row, const char* text, int right_column) {
    labels.set(text);
    labels.draw(row, kLeftColumn, row, right_column, c.text_fg, c.screen_bg);
}

// By default row 14 stays as it is; a dialog that drew there must pass kLastRow.
void clear(DisplaySurface& s, const ColorScheme& c, int last_row) {
    clear_cells(s, c.screen_bg, c.text_fg, kPromptRow, last_row, kLeftColumn, kRightColumn);
}

void show_failure(LabelBand& labels, const ColorScheme& c, const char* what, const char* key_hint) {
    draw_row(labels, c, kMessageRow, what);
    draw_row(labels, c, kKeyRow, key_hint);
}

void show_question(DisplaySurface& s, const char* prompt) {
    s.set_text_color(kQuestionColour);
    s.set_text_position(kQuestionRow, 1);
    s.output_text(prompt);
}

void blank_question(DisplaySurface& s) {
    s.set_text_position(kQuestionRow, 1);
    s.output_text("               ");
}

}  // namespace fonedit::dialog
