// Where the open library's glyphs lie on the screen and in their records:
// the grid's size and cell, its origin, the two previews' origins, and the
// dot under a pointer pixel. Set whenever a library is opened.
#pragma once

#include "editor/editor_state.h"
#include "editor/glyph_rect.h"
#include "store/font_table.h"

namespace fonedit {

// The geometry of library `d`, the cursors at (0, 0) and no block (its
// rectangle the whole glyph). The aux view is emptied unless `keep_aux`.
void set_up_geometry(EditorState& s, const FontDescriptor& d, bool keep_aux);

// The dot under pointer pixel (px, py), kept inside the glyph.
GlyphDot dot_under_pointer(const EditorState& s, int px, int py);

}  // namespace fonedit
