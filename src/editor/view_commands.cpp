// The aux view: a second glyph buffer exchanged with or copied into the
// main view, each with the cursor that belongs to its glyph.
#include <algorithm>
#include <utility>

#include "app/program.h"

namespace fonedit {

void Program::exchange_views() {
    EditorState& s = state_;
    s.modified = 1;
    std::swap_ranges(s.main_view.begin(), s.main_view.begin() + s.bitmap_bytes, s.aux_view.begin());
    std::swap(s.cursor_x, s.aux_cursor_x);
    std::swap(s.cursor_y, s.aux_cursor_y);
    redraw_views();
    draw_aux_preview();
}

void Program::copy_aux_to_main() {
    EditorState& s = state_;
    s.modified = 1;
    std::copy_n(s.aux_view.begin(), s.bitmap_bytes, s.main_view.begin());
    s.cursor_x = s.aux_cursor_x;
    s.cursor_y = s.aux_cursor_y;
    redraw_views();
}

}  // namespace fonedit
