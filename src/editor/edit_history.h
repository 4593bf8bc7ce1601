// The undo history of the glyph being edited: every change to the main
// view is one step that can be taken back and done again. A step keeps
// the main view as the change left it (the view before it is the step
// before's, or the glyph as read), where the cursor stood before and
// after, and, only for the changes that reach the aux view too (F4), both
// states of the aux view and its cursor. The save point is where the glyph
// equals what the file holds, so that the modified flag can follow it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "editor/editor_state.h"

namespace fonedit {

// The largest record of the libraries: 24 x 24 dots.
constexpr int kLargestGlyphBytes = 72;
static_assert(kLargestGlyphBytes <= kGlyphBufferBytes, "a step holds the whole of a glyph buffer's glyph");

class EditHistory {
public:
    // Steps kept before the oldest is forgotten.
    static constexpr std::size_t kDefaultLimit = 10000;

    explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit < 1 ? 1 : limit) {}
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // A glyph has been read (or its history must end): no steps, and the
    // glyph as it stands is what the file holds.
    void start();

    // Around one change: the views as they are before it, then the step
    // it made of them. A change the history did not see between two steps
    // (the main view no longer what the last step left) ends the history
    // first: it could not be undone truthfully across that change.
    void begin_step(const EditorState& s);
    void end_step(const EditorState& s);
    bool in_step() const { return pending_.has_value(); }

    // One step back or forward: the views, the cursors and the modified
    // flag as they were then. false, with nothing changed, when there is
    // no step that way. `aux_changed` says whether the aux view changed.
    bool undo(EditorState& s, bool* aux_changed = nullptr);
    bool redo(EditorState& s, bool* aux_changed = nullptr);

    // The glyph as it stands is now what the file holds.
    void mark_saved() { save_point_ = position_; }
    bool at_save_point() const { return save_point_ == position_; }

    std::size_t undo_steps() const { return position_; }
    std::size_t redo_steps() const { return steps_.size() - position_; }
    std::size_t limit() const { return limit_; }
    // What the steps hold in memory, the history's own fields included.
    std::size_t memory_bytes() const;

private:
    using Glyph = std::array<uint8_t, kLargestGlyphBytes>;
    struct Cursor {
        int8_t x = 0, y = 0;
    };
    // The aux view and its cursor on either side of a step that changed them.
    struct AuxChange {
        Glyph before{}, after{};
        Cursor cursor_before, cursor_after;
    };
    struct Step {
        Glyph main_after{};
        Cursor cursor_before, cursor_after;
        std::unique_ptr<AuxChange> aux;  // none for most steps
    };
    struct Before {
        Glyph main{}, aux{};
        Cursor cursor, aux_cursor;
        int bytes = 0;
    };

    static Glyph glyph_of(const GlyphBitmap& view, int bytes);
    static void put_glyph(const Glyph& glyph, GlyphBitmap& view, int bytes);
    static int bytes_of(const EditorState& s);
    const Glyph& main_at(std::size_t position) const;
    void put_side(std::size_t index, bool after, EditorState& s, bool* aux_changed) const;
    void forget_oldest();
    void follow_save_point(EditorState& s) const { s.modified = !at_save_point(); }

    std::size_t limit_;
    Glyph base_{};  // the main view before the first step kept
    std::deque<Step> steps_;
    std::size_t position_ = 0;                // steps done; the rest can be redone
    std::optional<std::size_t> save_point_ = 0;  // none: no step reaches what the file holds
    std::size_t aux_changes_ = 0;             // steps that keep an AuxChange
    std::optional<Before> pending_;
};

// One change as one step of the history: begun where it is declared,
// ended where it goes out of scope, however the change ends.
class EditStep {
public:
    EditStep(EditHistory& history, const EditorState& state) : history_(history), state_(state) {
        history_.begin_step(state_);
    }
    ~EditStep() { history_.end_step(state_); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    EditHistory& history_;
    const EditorState& state_;
};

}  // namespace fonedit
