// Commands that change dots of the main view in place: the dot under the
// cursor, every dot of the block rectangle, or the whole glyph.
#include <algorithm>

#include "app/program.h"

namespace fonedit {

namespace {

// Applies `change` to every dot of the block rectangle, column by column,
// showing each dot as soon as it has changed.
template <typename Change>
void change_block_dots(Program& p, Change change) {
    EditorState& s = p.state_;
    s.modified = 1;
    for (int x = s.block_x0; x <= s.block_x1; ++x) {
        for (int y = s.block_y0; y <= s.block_y1; ++y) {
            s.set_dot(s.main_view, x, y, change(s.dot(s.main_view, x, y)));
            p.show_changed_dot(x, y);
        }
    }
}

void copy_bitmap(const GlyphBitmap& from, GlyphBitmap& to, int bytes) {
    std::copy_n(from.begin(), bytes, to.begin());
}

}  // namespace

void Program::show_changed_dot(int x, int y) {
    int colour = state_.dot(state_.main_view, x, y) ? colours_.aux_fg : colours_.aux_bg;
    surface().plot_pixel(state_.main_preview_x + x, state_.main_preview_y + y, colour);
    draw_cell(x, y, -1);
}

void Program::toggle_dot() {
    state_.modified = 1;
    state_.layout.flip(state_.main_view.data(), state_.cursor_x, state_.cursor_y);
    show_changed_dot(state_.cursor_x, state_.cursor_y);
}

void Program::invert_dots() {
    change_block_dots(*this, [](bool on) { return !on; });
}

void Program::fill_dots() {
    change_block_dots(*this, [](bool) { return true; });
}

void Program::clear_dots() {
    change_block_dots(*this, [](bool) { return false; });
}

// Left-right mirror inside the block rectangle; dots outside it keep their
// values because the work copy starts as the whole glyph.
void Program::mirror_dots() {
    EditorState& s = state_;
    s.modified = 1;
    copy_bitmap(s.main_view, scratch_bitmap_, s.bitmap_bytes);
    for (int x = s.block_x0; x <= s.block_x1; ++x) {
        for (int y = s.block_y0; y <= s.block_y1; ++y) {
            s.set_dot(scratch_bitmap_, s.block_x0 + s.block_x1 - x, y, s.dot(s.main_view, x, y));
        }
    }
    copy_bitmap(scratch_bitmap_, s.main_view, s.bitmap_bytes);
    redraw_views();
}

// Square glyphs turn 90 degrees anticlockwise; a taller-than-wide glyph
// would not fit its grid turned by 90, so it turns by 180.
void Program::rotate_glyph() {
    EditorState& s = state_;
    s.modified = 1;
    std::fill_n(scratch_bitmap_.begin(), s.bitmap_bytes, 0);
    const int w = s.grid_width, h = s.grid_height;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!s.dot(s.main_view, x, y)) continue;
            if (w == h) {
                s.set_dot(scratch_bitmap_, y, w - 1 - x, true);
            } else {
                s.set_dot(scratch_bitmap_, w - 1 - x, h - 1 - y, true);
            }
        }
    }
    copy_bitmap(scratch_bitmap_, s.main_view, s.bitmap_bytes);
    redraw_views();
}

void Program::restore_glyph() {
    state_.modified = 1;
    copy_bitmap(state_.saved_glyph, state_.main_view, state_.bitmap_bytes);
    redraw_views();
}

}  // namespace fonedit
