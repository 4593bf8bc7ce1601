/*
 * Resets the editing state to a library's glyph shape; block corners are inclusive, so 16 x 16
 * dots give 0 to 15.
 */
#include "editor/geometry.h"

namespace fonedit {

void set_up_geometry(EditorState& s, const FontDescriptor& d, AuxView aux) {
    s.cursor_x = s.cursor_y = s.aux_cursor_x = s.aux_cursor_y = 0;
    s.block_mark = BlockMark::kNone;
    s.block_x0 = s.block_y0 = 0;
    s.block_x1 = static_cast<int16_t>(d.width - 1);
    s.block_y1 = static_cast<int16_t>(d.height - 1);
    s.layout = d.layout();
    if (aux == AuxView::kClear) s.aux_view.fill(0);
}

}  // namespace fonedit
