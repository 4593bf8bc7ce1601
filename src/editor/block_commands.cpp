// Marking a block of the main view and the block clipboard.
#include "editor/clipboard_edits.h"
#include "editor/session_commands.h"

namespace fonedit::commands {

Damage toggle_block_mark(EditorSession& session) {
    advance_block_mark(session.state);
    return Damage::block_mark();
}

Damage copy_block(EditorSession& session) {
    const EditorState& s = session.state;
    session.clipboard = edits::copy_block(s.main_view, s.layout, block_rect(s));
    return Damage::nothing();
}

Damage cut_block(EditorSession& session) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    return Damage::rect(edits::cut_block(s.main_view, s.layout, block_rect(s), session.clipboard));
}

// An empty clipboard pastes nothing, but the glyph still counts as modified.
Damage paste_block(EditorSession& session) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    return Damage::rect(edits::paste_block(s.main_view, s.layout, session.clipboard, cursor_dot(s)));
}

}  // namespace fonedit::commands
