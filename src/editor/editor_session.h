// What an editing session holds beside the library: the editing state
// (glyph, views, cursors, block, flags), the undo history of the glyph in
// the main view, and the block clipboard. The editing commands
// (editor/session_commands.h) are functions of it; none of it knows where
// anything shows on the screen.
#pragma once

#include "editor/edit_history.h"
#include "editor/damage.h"
#include "editor/editor_state.h"

namespace fonedit {

struct EditorSession {
    EditorState state;
    EditHistory history;  // of the glyph in the main view, since it was read
    BlockClipboard clipboard;
};

// The signature every editing command shares: an edit of the session,
// returning what it changed for the screen to repaint.
using EditCommand = Damage (*)(EditorSession& session);

}  // namespace fonedit
