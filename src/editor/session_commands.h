// The editing commands: each is one function of the session that edits
// it and returns what it changed. A change to the main view is one step of
// the history and counts as modified. The key table (app/command_table.cpp)
// binds keys to them and hands what they return to the screen's paint.
#pragma once

#include "editor/editor_session.h"
#include "editor/line_shifts.h"
#include "editor/navigation.h"

namespace fonedit::commands {

// ---- dots and the whole glyph (editor/dot_commands.cpp)
Damage toggle_dot(EditorSession& session);   // Space: the dot under the cursor
Damage invert_dots(EditorSession& session);  // the block's dots (the glyph's without a block)
Damage fill_dots(EditorSession& session);
Damage clear_dots(EditorSession& session);
Damage mirror_dots(EditorSession& session);    // left to right, within the block
Damage rotate_glyph(EditorSession& session);   // a quarter turn
Damage restore_glyph(EditorSession& session);  // the glyph as read
// Shift with an arrow: the cursor steps and the dot it left is copied to
// the one it reached, one step of the history with the cursor's move.
Damage draw_with_cursor(EditorSession& session, CursorStep step);
// The mouse: the cursor's dot set (on) or cleared within a stroke that
// the caller has made one step; nothing changes when it already was so.
Damage stroke_dot(EditorSession& session, bool on);

// ---- the cursor (editor/cursor_commands.cpp)
Damage cursor_home(EditorSession& session);  // Home: the first dot
Damage cursor_end(EditorSession& session);   // End: the last dot

// ---- the block (editor/block_commands.cpp)
Damage toggle_block_mark(EditorSession& session);  // F6: no block, anchor, block, no block
Damage copy_block(EditorSession& session);
Damage cut_block(EditorSession& session);
Damage paste_block(EditorSession& session);  // at the cursor; an empty clipboard pastes nothing

// ---- rows and columns shifted at the cursor (editor/shift_commands.cpp)
Damage shift_at_cursor(EditorSession& session, edits::LineShift shift);
Damage insert_row_up(EditorSession& session);
Damage insert_row_down(EditorSession& session);
Damage insert_column_left(EditorSession& session);
Damage insert_column_right(EditorSession& session);
Damage delete_row_up(EditorSession& session);
Damage delete_row_down(EditorSession& session);
Damage delete_column_left(EditorSession& session);
Damage delete_column_right(EditorSession& session);

// ---- the aux view (editor/view_commands.cpp)
Damage exchange_views(EditorSession& session);    // F4, each view with its cursor
Damage copy_aux_to_main(EditorSession& session);  // F5, with the aux view's cursor

// ---- the history (editor/undo_commands.cpp); refused with no step that way
Damage undo(EditorSession& session);
Damage redo(EditorSession& session);

}  // namespace fonedit::commands
