// Home and End: the cursor to the glyph's first or last dot. Nothing of
// the glyph changes, so neither is a step of the history.
#include "editor/session_commands.h"

namespace fonedit::commands {

Damage cursor_home(EditorSession& session) {
    session.state.cursor_x = 0;
    session.state.cursor_y = 0;
    return Damage::cursor_position();
}

Damage cursor_end(EditorSession& session) {
    EditorState& s = session.state;
    s.cursor_x = static_cast<int16_t>(s.width() - 1);
    s.cursor_y = static_cast<int16_t>(s.height() - 1);
    return Damage::cursor_position();
}

}  // namespace fonedit::commands
