// The drawing of text cells for the one-line input fields and the
// dialogs: cells blanked in given colours, and a field showing its text.
#pragma once

namespace fonedit {

class DisplaySurface;

// Rows top_row..bottom_row, columns left_col..right_col blank in `fg` on `bg`.
void clear_cells(DisplaySurface& s, int bg, int fg, int top_row, int bottom_row, int left_col, int right_col);
// The field at (row, column), `max_len` cells and one more, blanked and
// showing `text`; returns the BEL bytes of the text, each a bell to sound.
int show_field(DisplaySurface& s, int row, int column, int max_len, const char* text);

}  // namespace fonedit
