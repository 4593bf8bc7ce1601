// The rows of the save dialog in the left column of the editing screen:
// text rows 11 to 14, columns 1 to 15, text_fg on screen_bg.
#pragma once

namespace fonedit {

class Program;

namespace dialog {

constexpr int kPromptRow = 11;
constexpr int kMessageRow = 12;
constexpr int kKeyRow = 13;
constexpr int kLastRow = 14;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 15;
constexpr int kYesNoRightColumn = 6;

// Puts `text` into the message line and draws it on `row`.
void draw_row(Program& program, int row, const char* text, int right_column = kRightColumn);
// Blanks rows 11 to `last_row`.
void clear(Program& program, int last_row = kKeyRow);
// A failure on rows 12 and 13 (with the bell when asked), then one key.
void show_failure(Program& program, const char* what, const char* key_hint, bool bell);

}  // namespace dialog
}  // namespace fonedit
