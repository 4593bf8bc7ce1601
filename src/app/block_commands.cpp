// Marking a block of the main view and the block clipboard.
#include "app/program.h"
#include "editor/clipboard_edits.h"
#include "editor/navigation.h"
#include "ui/texts.h"

namespace fonedit {

// The state moves on first; the cells are drawn in the colours it gives
// them (the anchor's one cell, the whole rectangle, the glyph unmarked).
void Program::toggle_block_mark() {
    const int was = state_.block_marked;
    advance_block_mark(state_);
    switch (was) {
    case 0:
        draw_block_cells();
        set_message(texts::kHintRow25Block);
        draw_label(25, 17, 25, 65, colours_.mark_bg ^ 0x0E, colours_.helpbar_bg);
        surface().set_text_position(1, 15);
        break;
    case 1:
        draw_block_cells();
        break;
    default:
        set_message(texts::kHintRow25);
        draw_label(25, 1, 25, 80, colours_.helpbar_fg | 3, colours_.helpbar_bg);
        surface().set_text_position(1, 15);
        draw_block_cells();
        break;
    }
}

void Program::copy_block() { clipboard_ = edits::copy_block(state_.main_view, state_.layout, block_rect(state_)); }

void Program::cut_block() {
    state_.modified = 1;
    show_changed_dots(edits::cut_block(state_.main_view, state_.layout, block_rect(state_), clipboard_));
}

// An empty clipboard pastes nothing, but the glyph still counts as modified.
void Program::paste_block() {
    state_.modified = 1;
    show_changed_dots(edits::paste_block(state_.main_view, state_.layout, clipboard_, cursor_dot(state_)));
}

}  // namespace fonedit
