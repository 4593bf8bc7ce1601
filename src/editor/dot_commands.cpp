// Commands that change dots of the main view in place: the dot under the
// cursor, every dot of the block rectangle, or the whole glyph.
#include "editor/glyph_edits.h"
#include "editor/session_commands.h"

namespace fonedit::commands {

namespace {

// One undoable change of the main view: the glyph counts as modified
// (even when the edit moved nothing), and `edit` says what it changed.
template <typename Edit>
Damage change_main_view(EditorSession& session, Edit edit) {
    const EditStep step(session.history, session.state);
    session.state.modified = true;
    return edit(session.state);
}

}  // namespace

Damage toggle_dot(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        const GlyphDot d = cursor_dot(s);
        edits::flip_dot(s.main_view, s.layout, d);
        return Damage::dot(d);
    });
}

Damage invert_dots(EditorSession& session) {
    return change_main_view(
        session, [](EditorState& s) { return Damage::rect(edits::invert_dots(s.main_view, s.layout, block_rect(s))); });
}

Damage fill_dots(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        return Damage::rect(edits::paint_dots(s.main_view, s.layout, block_rect(s), true));
    });
}

Damage clear_dots(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        return Damage::rect(edits::paint_dots(s.main_view, s.layout, block_rect(s), false));
    });
}

Damage mirror_dots(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        edits::mirror_dots(s.main_view, s.layout, block_rect(s));
        return Damage::views();
    });
}

Damage rotate_glyph(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        edits::rotate_glyph(s.main_view, s.layout);
        return Damage::views();
    });
}

Damage restore_glyph(EditorSession& session) {
    return change_main_view(session, [](EditorState& s) {
        edits::copy_glyph(s.saved_glyph, s.main_view, s.layout);
        return Damage::views();
    });
}

// The step is begun before the cursor moves, so that undo puts it back.
Damage draw_with_cursor(EditorSession& session, CursorStep step) {
    return change_main_view(session, [step](EditorState& s) {
        const GlyphDot from = cursor_dot(s);
        step_cursor(s, step);
        const GlyphDot to = cursor_dot(s);
        edits::put_dot(s.main_view, s.layout, to, s.dot(s.main_view, from.x, from.y));
        return Damage::dot(to);
    });
}

Damage stroke_dot(EditorSession& session, bool on) {
    EditorState& s = session.state;
    const GlyphDot d = cursor_dot(s);
    return edits::put_dot(s.main_view, s.layout, d, on) ? Damage::preview_dot(d) : Damage::nothing();
}

}  // namespace fonedit::commands
