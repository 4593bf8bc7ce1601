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
        draw_block_cells(surface(), state_, colours_);
        show_block_hints(labels_, colours_);
        surface().set_text_position(1, 15);
        break;
    case 1:
        draw_block_cells(surface(), state_, colours_);
        break;
    default:
        show_key_hints(labels_, colours_);
        surface().set_text_position(1, 15);
        draw_block_cells(surface(), state_, colours_);
        break;
    }
}

void Program::copy_block() { clipboard_ = edits::copy_block(state_.main_view, state_.layout, block_rect(state_)); }

void Program::cut_block() {
    change_dots([this](GlyphBitmap& view) { return edits::cut_block(view, state_.layout, block_rect(state_), clipboard_); });
}

// An empty clipboard pastes nothing, but the glyph still counts as modified.
void Program::paste_block() {
    change_dots([this](GlyphBitmap& view) { return edits::paste_block(view, state_.layout, clipboard_, cursor_dot(state_)); });
}

}  // namespace fonedit
