// The rows of the dialogs in the left column of the editing screen: the
// save dialog on text rows 11 to 14, columns 1 to 15, in text_fg on
// screen_bg, and the yes/no questions on row 12.
#pragma once

#include "ui/color_scheme.h"

namespace fonedit {

class DisplaySurface;
class LabelBand;

namespace dialog {

constexpr int kPromptRow = 11;
constexpr int kMessageRow = 12;
constexpr int kKeyRow = 13;
constexpr int kLastRow = 14;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 15;
constexpr int kYesNoRightColumn = 6;

// Puts `text` into the message line and draws it on `row`.
void draw_row(LabelBand& labels, const ColorScheme& c, int row, const char* text, int right_column = kRightColumn);
// Blanks rows 11 to `last_row`.
void clear(DisplaySurface& s, const ColorScheme& c, int last_row = kKeyRow);
// A failure on rows 12 and 13: what went wrong and which key goes back.
void show_failure(LabelBand& labels, const ColorScheme& c, const char* what, const char* key_hint);

// A yes/no question at row 12, column 1, in yellow; and its row blanked.
void show_question(DisplaySurface& s, const char* prompt);
void blank_question(DisplaySurface& s);

}  // namespace dialog
}  // namespace fonedit
