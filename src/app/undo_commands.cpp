// Ctrl-Z and Ctrl-Y: the changes to the glyph being edited taken back and
// done again, one step at a time (editor/edit_history.h). Each brings back
// the views, the cursors and the modified flag of its moment, and repaints
// the views as a fresh draw of those dots would. With no step that way the
// bell rings, as for a key without a command.
#include "app/program.h"

namespace fonedit {

void Program::undo_edit() {
    // Ctrl-Shift-Z arrives as Ctrl-Z with Shift held: redo, as elsewhere.
    if (platform_.keyboard.shift_flags() & (keys::kRightShift | keys::kLeftShift)) return redo_edit();
    bool aux_changed = false;
    if (!history_.undo(state_, &aux_changed)) return ring_unbound_bell();
    show_restored_views(aux_changed);
}

void Program::redo_edit() {
    bool aux_changed = false;
    if (!history_.redo(state_, &aux_changed)) return ring_unbound_bell();
    show_restored_views(aux_changed);
}

void Program::show_restored_views(bool aux_changed) {
    redraw_views();
    if (aux_changed) draw_aux_preview(surface(), state_, colours_);
}

}  // namespace fonedit
