// The go-to field's rows in the dialog rows of the status panel: the
// prompt on row 11, the forms of code it takes on row 13, and the field
// on row 12 between them, the width of the panel.
#pragma once

#include "ui/color_scheme.h"

namespace fonedit {

class LabelBand;

constexpr int kGotoFieldRow = 12;
constexpr int kGotoFieldColumn = 1;
constexpr int kGotoFieldLength = 14;  // with the cell after it, columns 1 to 15

// Draws the prompt and the forms (a Chinese library's or the ASCII
// library's) on cleared rows, and leaves the text position on the field.
void show_goto_prompt(LabelBand& labels, const ColorScheme& c, bool chinese);

}  // namespace fonedit
