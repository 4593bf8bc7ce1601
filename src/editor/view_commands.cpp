// The aux view: a second glyph buffer exchanged with or copied into the
// main view, each with the cursor that belongs to its glyph.
#include <utility>

#include "editor/glyph_edits.h"
#include "editor/session_commands.h"

namespace fonedit::commands {

Damage exchange_views(EditorSession& session) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    edits::exchange_glyphs(s.main_view, s.aux_view, s.layout);
    std::swap(s.cursor_x, s.aux_cursor_x);
    std::swap(s.cursor_y, s.aux_cursor_y);
    return Damage::views_and_aux();
}

Damage copy_aux_to_main(EditorSession& session) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    edits::copy_glyph(s.aux_view, s.main_view, s.layout);
    s.cursor_x = s.aux_cursor_x;
    s.cursor_y = s.aux_cursor_y;
    return Damage::views();
}

}  // namespace fonedit::commands
