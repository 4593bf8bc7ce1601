// The open library's glyph shape in the editor: its layout, the cursors
// at (0, 0) and no block. Set whenever a library is opened; where the
// glyph shows on the screen follows from the layout (ui/screen_layout.h).
#pragma once

#include "editor/editor_state.h"
#include "store/font_table.h"

namespace fonedit {

// What opening a library does with the aux view: empties it, or keeps it
// (the font switch to a library of the same glyph size).
enum class AuxView { kClear, kKeep };

// The geometry of library `d`, the cursors at (0, 0) and no block (its
// rectangle the whole glyph), the aux view as `aux` says.
void set_up_geometry(EditorState& s, const FontDescriptor& d, AuxView aux);

}  // namespace fonedit
