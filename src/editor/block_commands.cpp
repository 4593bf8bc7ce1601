// Marking a block of the main view and the block clipboard.
#include "app/program.h"
#include "editor/clipboard_edits.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

void whole_glyph_block(EditorState& s) {
    s.block_x0 = 0;
    s.block_y0 = 0;
    s.block_x1 = static_cast<int16_t>(s.grid_width - 1);
    s.block_y1 = static_cast<int16_t>(s.grid_height - 1);
}

// The rectangle spanned by the anchor (the single dot held in the block
// fields) and the cursor, corners sorted.
void span_anchor_to_cursor(EditorState& s) {
    if (s.block_x0 > s.cursor_x) {
        s.block_x1 = s.block_x0;
        s.block_x0 = s.cursor_x;
    } else {
        s.block_x1 = s.cursor_x;
    }
    if (s.block_y0 > s.cursor_y) {
        s.block_y1 = s.block_y0;
        s.block_y0 = s.cursor_y;
    } else {
        s.block_y1 = s.cursor_y;
    }
}

}  // namespace

void Program::toggle_block_mark() {
    EditorState& s = state_;
    switch (s.block_marked) {
    case 0:
        s.block_x0 = s.block_x1 = s.cursor_x;
        s.block_y0 = s.block_y1 = s.cursor_y;
        s.block_marked = 1;
        draw_block_cells();
        set_message(texts::kHintRow25Block);
        draw_label(25, 17, 25, 65, colours_.mark_bg ^ 0x0E, colours_.helpbar_bg);
        surface().set_text_position(1, 15);
        break;
    case 1:
        span_anchor_to_cursor(s);
        draw_block_cells();  // still marked, so the whole rectangle takes the block colours
        s.block_marked = 2;
        break;
    default:
        whole_glyph_block(s);
        s.block_marked = 0;
        set_message(texts::kHintRow25);
        draw_label(25, 1, 25, 80, colours_.helpbar_fg | 3, colours_.helpbar_bg);
        surface().set_text_position(1, 15);
        draw_block_cells();  // unmarked now: repaints the glyph in the normal colours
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
