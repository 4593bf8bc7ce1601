/*
 * Keeps the undo line as snapshots of the main view, with position_ counting the steps currently
 * applied. begin_step captures the views before a change and end_step turns that capture into a
 * step, so the two must come as a pair around it. undo and redo copy one side of a step into the
 * state, move position_ and then set the modified flag from the save point. Dropping steps at
 * either end must keep position_, save_point_ and aux_changes_ in agreement with steps_.
 */
#include "editor/edit_history.h"

#include <algorithm>

namespace fonedit {

int EditHistory::bytes_of(const EditorState& s) {
    return std::clamp(static_cast<int>(s.bitmap_bytes()), 0, kLargestGlyphBytes);
}

EditHistory::Glyph EditHistory::glyph_of(const GlyphBitmap& view, int bytes) {
    // The bytes past `bytes` stay zero, so whole arrays can be compared with != without leftovers
    // in the view counting as a change.
    Glyph g{};
    std::copy(view.begin(), view.begin() + bytes, g.begin());
    return g;
}

void EditHistory::put_glyph(const Glyph& glyph, GlyphBitmap& view, int bytes) {
    std::copy(glyph.begin(), glyph.begin() + bytes, view.begin());
}

void EditHistory::start() {
    steps_.clear();
    position_ = 0;
    save_point_ = 0;
    aux_changes_ = 0;
    pending_.reset();
}

const EditHistory::Glyph& EditHistory::main_at(std::size_t position) const {
    // Position n is the glyph after n steps: 0 gives base_, 3 gives steps_[2].main_after.
    return position == 0 ? base_ : steps_[position - 1].main_after;
}

void EditHistory::begin_step(const EditorState& s) {
    Before b;
    b.bytes = bytes_of(s);
    b.main = glyph_of(s.main_view, b.bytes);
    b.aux = glyph_of(s.aux_view, b.bytes);
    b.cursor = {static_cast<int8_t>(s.cursor_x), static_cast<int8_t>(s.cursor_y)};
    b.aux_cursor = {static_cast<int8_t>(s.aux_cursor_x), static_cast<int8_t>(s.aux_cursor_y)};
    // At position 0 there is nothing to compare, since end_step takes base_ afresh from the
    // captured view.
    if (position_ > 0 && main_at(position_) != b.main) {
        // Something changed the glyph behind the history's back.
        start();
        // start() puts the save point at 0, but a glyph changed unseen may differ from the file's,
        // so no position can claim to match it.
        save_point_.reset();
    }
    pending_ = b;
}

void EditHistory::end_step(const EditorState& s) {
    if (!pending_) return;
    const Before b = *pending_;
    pending_.reset();

    // A change after undoing drops what could have been redone.
    while (steps_.size() > position_) {
        if (steps_.back().aux) --aux_changes_;
        steps_.pop_back();
    }
    // Saved at 5, undone to 3, then changed: position 5 went with the dropped steps, and a new
    // fifth step must not pass for it. A save point at 3 or below can still be reached.
    if (save_point_ && *save_point_ > position_) save_point_.reset();
    if (position_ == 0) base_ = b.main;

    Step step;
    step.main_after = glyph_of(s.main_view, b.bytes);
    step.cursor_before = b.cursor;
    step.cursor_after = {static_cast<int8_t>(s.cursor_x), static_cast<int8_t>(s.cursor_y)};
    const Glyph aux_after = glyph_of(s.aux_view, b.bytes);
    const Cursor aux_cursor_after{static_cast<int8_t>(s.aux_cursor_x), static_cast<int8_t>(s.aux_cursor_y)};
    if (aux_after != b.aux || aux_cursor_after.x != b.aux_cursor.x || aux_cursor_after.y != b.aux_cursor.y) {
        step.aux = std::make_unique<AuxChange>(AuxChange{b.aux, aux_after, b.aux_cursor, aux_cursor_after});
        ++aux_changes_;
    }
    steps_.push_back(std::move(step));
    ++position_;
    if (steps_.size() > limit_) forget_oldest();
}

// The oldest step's result becomes the base; the glyph before it can no
// longer be reached, nor a save point there.
void EditHistory::forget_oldest() {
    base_ = steps_.front().main_after;
    if (steps_.front().aux) --aux_changes_;
    steps_.pop_front();
    --position_;
    if (save_point_) {
        if (*save_point_ == 0)
            save_point_.reset();
        else
            --*save_point_;
    }
}

// The views, cursors and aux view of step `index` as they were before it
// (undo) or after it (redo).
void EditHistory::put_side(std::size_t index, bool after, EditorState& s, bool* aux_changed) const {
    const Step& step = steps_[index];
    const int bytes = bytes_of(s);
    // Undoing from position 3 passes index 2, and main_at(2) is what the second step left.
    put_glyph(after ? step.main_after : main_at(index), s.main_view, bytes);
    const Cursor& cursor = after ? step.cursor_after : step.cursor_before;
    s.cursor_x = cursor.x;
    s.cursor_y = cursor.y;
    if (step.aux) {
        put_glyph(after ? step.aux->after : step.aux->before, s.aux_view, bytes);
        const Cursor& aux_cursor = after ? step.aux->cursor_after : step.aux->cursor_before;
        s.aux_cursor_x = aux_cursor.x;
        s.aux_cursor_y = aux_cursor.y;
    }
    if (aux_changed) *aux_changed = step.aux != nullptr;
}

bool EditHistory::undo(EditorState& s, bool* aux_changed) {
    if (position_ == 0 || pending_) return false;
    put_side(position_ - 1, false, s, aux_changed);
    --position_;
    follow_save_point(s);
    return true;
}

bool EditHistory::redo(EditorState& s, bool* aux_changed) {
    if (position_ == steps_.size() || pending_) return false;
    put_side(position_, true, s, aux_changed);
    ++position_;
    follow_save_point(s);
    return true;
}

std::size_t EditHistory::memory_bytes() const {
    return sizeof(*this) + steps_.size() * sizeof(Step) + aux_changes_ * sizeof(AuxChange);
}

}  // namespace fonedit
