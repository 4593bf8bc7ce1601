// The aux view: a second glyph buffer exchanged with or copied into the
// main view, each with the cursor that belongs to its glyph.
#include <utility>

#include "app/program.h"
#include "editor/glyph_edits.h"

namespace fonedit {

void Program::exchange_views() {
    const EditStep step(history_, state_);
    EditorState& s = state_;
    s.modified = 1;
    edits::exchange_glyphs(s.main_view, s.aux_view, s.layout);
    std::swap(s.cursor_x, s.aux_cursor_x);
    std::swap(s.cursor_y, s.aux_cursor_y);
    redraw_views();
    draw_aux_preview(surface(), state_, colours_);
}

void Program::copy_aux_to_main() {
    const EditStep step(history_, state_);
    EditorState& s = state_;
    s.modified = 1;
    edits::copy_glyph(s.aux_view, s.main_view, s.layout);
    s.cursor_x = s.aux_cursor_x;
    s.cursor_y = s.aux_cursor_y;
    redraw_views();
}

}  // namespace fonedit
