// Ctrl-Z and Ctrl-Y: the changes to the glyph being edited taken back and
// done again, one step at a time (editor/edit_history.h). Each brings back
// the views, the cursors and the modified flag of its moment; the views
// are repainted as a fresh draw of those dots would.
#include "editor/session_commands.h"

namespace fonedit::commands {

namespace {

Damage restored(bool done, bool aux_changed) {
    if (!done) return Damage::refused();
    return aux_changed ? Damage::views_and_aux() : Damage::views();
}

}  // namespace

Damage undo(EditorSession& session) {
    bool aux_changed = false;
    const bool done = session.history.undo(session.state, &aux_changed);
    return restored(done, aux_changed);
}

Damage redo(EditorSession& session) {
    bool aux_changed = false;
    const bool done = session.history.redo(session.state, &aux_changed);
    return restored(done, aux_changed);
}

}  // namespace fonedit::commands
