// Marking a block of the main view and the block clipboard.
#include "app/program.h"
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

void Program::copy_block() {
    const EditorState& s = state_;
    clipboard_.clip_valid = 1;
    clipboard_.clip_width = static_cast<int16_t>(s.block_x1 - s.block_x0 + 1);
    clipboard_.clip_height = static_cast<int16_t>(s.block_y1 - s.block_y0 + 1);
    clipboard_.clip_dots.fill(0);
    for (int x = s.block_x0; x <= s.block_x1; ++x) {
        for (int y = s.block_y0; y <= s.block_y1; ++y) {
            if (s.dot(s.main_view, x, y)) clipboard_.set_dot(x - s.block_x0, y - s.block_y0);
        }
    }
}

void Program::cut_block() {
    state_.modified = 1;
    copy_block();
    clear_dots();
}

// Opaque paste with its top left corner on the cursor, cut off at the
// glyph's right and bottom edges.
void Program::paste_block() {
    EditorState& s = state_;
    s.modified = 1;
    if (!clipboard_.clip_valid) return;
    for (int dx = 0; dx < clipboard_.clip_width; ++dx) {
        for (int dy = 0; dy < clipboard_.clip_height; ++dy) {
            const int x = s.cursor_x + dx, y = s.cursor_y + dy;
            if (x >= s.grid_width || y >= s.grid_height) continue;
            s.set_dot(s.main_view, x, y, clipboard_.dot(dx, dy));
            show_changed_dot(x, y);
        }
    }
}

}  // namespace fonedit
