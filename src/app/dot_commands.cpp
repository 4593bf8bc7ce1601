// Commands that change dots of the main view in place: the dot under the
// cursor, every dot of the block rectangle, or the whole glyph. Each runs
// its edit (editor/glyph_edits.h), then repaints what changed.
#include "app/program.h"
#include "editor/glyph_edits.h"

namespace fonedit {

void Program::toggle_dot() {
    const EditStep step(history_, state_);
    state_.modified = 1;
    const GlyphDot d = cursor_dot(state_);
    edits::flip_dot(state_.main_view, state_.layout, d);
    show_changed_dot(surface(), state_, colours_, d.x, d.y);
}

// Shift with an arrow: the dot the cursor left is copied to the one it
// moved to. The caller has begun the step before the cursor moved.
void Program::copy_dot_to_cursor(int from_x, int from_y) {
    EditorState& s = state_;
    s.modified = 1;
    const GlyphDot to = cursor_dot(s);
    edits::put_dot(s.main_view, s.layout, to, s.dot(s.main_view, from_x, from_y));
    show_changed_dot(surface(), state_, colours_, to.x, to.y);
}

void Program::invert_dots() {
    change_dots([this](GlyphBitmap& view) { return edits::invert_dots(view, state_.layout, block_rect(state_)); });
}

void Program::fill_dots() {
    change_dots([this](GlyphBitmap& view) { return edits::paint_dots(view, state_.layout, block_rect(state_), true); });
}

void Program::clear_dots() {
    change_dots([this](GlyphBitmap& view) { return edits::paint_dots(view, state_.layout, block_rect(state_), false); });
}

void Program::change_dots(const std::function<GlyphRect(GlyphBitmap& view)>& edit) {
    const EditStep step(history_, state_);
    state_.modified = 1;
    show_changed_dots(surface(), state_, colours_, edit(state_.main_view));
}

void Program::mirror_dots() {
    const EditStep step(history_, state_);
    state_.modified = 1;
    edits::mirror_dots(state_.main_view, state_.layout, block_rect(state_));
    redraw_views();
}

void Program::rotate_glyph() {
    const EditStep step(history_, state_);
    state_.modified = 1;
    edits::rotate_glyph(state_.main_view, state_.layout);
    redraw_views();
}

void Program::restore_glyph() {
    const EditStep step(history_, state_);
    state_.modified = 1;
    edits::copy_glyph(state_.saved_glyph, state_.main_view, state_.layout);
    redraw_views();
}

}  // namespace fonedit
