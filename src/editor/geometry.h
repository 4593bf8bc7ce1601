// The open library's glyph shape in the editor: its layout, the cursors
// at (0, 0) and no block. Set whenever a library is opened; where the
// glyph shows on the screen follows from the layout (ui/screen_layout.h).
#pragma once

#include "editor/editor_state.h"
#include "store/font_table.h"

namespace fonedit {

// The geometry of library `d`, the cursors at (0, 0) and no block (its
// rectangle the whole glyph). The aux view is emptied unless `keep_aux`.
void set_up_geometry(EditorState& s, const FontDescriptor& d, bool keep_aux);

}  // namespace fonedit
