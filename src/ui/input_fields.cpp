/*
 * Blanks text cells by writing spaces in the given colours, and shows a field by blanking its
 * cells before writing its text.
 */
#include "ui/input_fields.h"

#include "platform/display_surface.h"

namespace fonedit {

namespace {
constexpr int kFieldColour = 7;
}  // namespace

void clear_cells(DisplaySurface& s, int bg, int fg, int top_row, int bottom_row, int left_col, int right_col) {
    for (int row = top_row; row <= bottom_row; ++row) {
        s.set_text_color(fg);
        s.set_background_color(static_cast<uint32_t>(bg));
        s.set_text_position(row, left_col);
        for (int col = left_col; col <= right_col; ++col) s.output_text(" ");
    }
}

int show_field(DisplaySurface& s, int row, int column, int max_len, const char* text) {
    // Both end columns are included: max_len 8 at column 10 blanks columns 10 to 18.
    clear_cells(s, 0, kFieldColour, row, row, column, column + max_len);
    s.set_text_position(row, column);
    return s.output_text(text);
}

}  // namespace fonedit
