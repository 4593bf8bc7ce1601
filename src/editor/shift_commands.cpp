// Inserting a blank row or column at the cursor, or removing the one
// under it, the dots beyond shifting (editor/line_shifts.h).
#include "editor/session_commands.h"

namespace fonedit::commands {

// The glyph counts as modified even when the cursor is on the edge the
// shift moves towards; then nothing moves and nothing is redrawn.
Damage shift_at_cursor(EditorSession& session, edits::LineShift shift) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    return edits::shift_lines(s.main_view, s.layout, shift, cursor_dot(s)) ? Damage::views() : Damage::nothing();
}

using edits::LineShift;
Damage insert_row_up(EditorSession& session) { return shift_at_cursor(session, LineShift::kInsertRowUp); }
Damage insert_row_down(EditorSession& session) { return shift_at_cursor(session, LineShift::kInsertRowDown); }
Damage insert_column_left(EditorSession& session) { return shift_at_cursor(session, LineShift::kInsertColumnLeft); }
Damage insert_column_right(EditorSession& session) { return shift_at_cursor(session, LineShift::kInsertColumnRight); }
Damage delete_row_up(EditorSession& session) { return shift_at_cursor(session, LineShift::kDeleteRowUp); }
Damage delete_row_down(EditorSession& session) { return shift_at_cursor(session, LineShift::kDeleteRowDown); }
Damage delete_column_left(EditorSession& session) { return shift_at_cursor(session, LineShift::kDeleteColumnLeft); }
Damage delete_column_right(EditorSession& session) { return shift_at_cursor(session, LineShift::kDeleteColumnRight); }

}  // namespace fonedit::commands
