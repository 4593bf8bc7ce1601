// Moving between glyphs and to the corners of the glyph, picking a glyph by
// its character, the yes/no prompts and leaving the editor.
#include <algorithm>

#include "app/program.h"
#include "editor/navigation.h"
#include "ui/texts.h"

namespace fonedit {

namespace {
constexpr int kAnswerMask = 0x00DF;  // character byte, letters in either case
}  // namespace

int Program::ask_yes_no(const char* prompt) {
    dialog::show_question(surface(), prompt);
    const int answer = read_key() & kAnswerMask;
    dialog::blank_question(surface());
    if (answer == 'Y') return 1;
    show_glyph_code(labels_, state_, font(), colours_);
    if (answer == 'N') return 0;
    if (answer == 0x1B) return 2;
    return 3;
}

// A save that failed has saved nothing: the question is asked again, so
// the glyph is not dropped behind the user's back.
int Program::ask_save_if_modified() {
    if (state_.modified == 0) return 0;
    for (;;) {
        switch (ask_yes_no(texts::kAskSave)) {
            case 0:
                hold_dropped_changes();
                state_.modified = 0;
                return 0;
            case 1:
                if (save_current_glyph() == 0) return 0;
                break;
            case 2:
                return 1;
            default:
                return 2;
        }
    }
}

// The save question (or the save dialog of the font switch) dropped the
// changes for a move that then did not come: the glyph keeps them, marked,
// while they differ from its record, so that nothing is lost unasked.
void Program::keep_changes_if_unsaved(bool had_changes) {
    given_back_.reset();
    if (!had_changes || state_.modified != 0) return;
    GlyphBitmap on_file{};
    read_glyph_record(platform_.dos, font(), library_files(), state_.glyph_index, on_file.data(), state_.bitmap_bytes);
    const auto end = state_.main_view.begin() + state_.bitmap_bytes;
    state_.modified = std::equal(state_.main_view.begin(), end, on_file.begin()) ? 0 : 1;
}

// The steps every move to another glyph shares; `choose` gives the index.
void Program::move_to_glyph(int32_t (*choose)(int32_t index, const FontDescriptor& d)) {
    if (ask_save_if_modified() == 1) {
        redraw_all();
        return;
    }
    state_.glyph_index = choose(state_.glyph_index, font());
    set_code_from_index(state_, font());
    read_glyph(state_.glyph_index);
    redraw_views();
}

void Program::previous_glyph() { move_to_glyph(previous_index); }
void Program::next_glyph() { move_to_glyph(next_index); }
void Program::first_glyph() {
    move_to_glyph([](int32_t, const FontDescriptor&) { return int32_t{0}; });
}
void Program::last_glyph() {
    move_to_glyph([](int32_t, const FontDescriptor& d) { return last_index(d); });
}

void Program::cursor_home() {
    state_.cursor_x = 0;
    state_.cursor_y = 0;
    show_cursor_position(labels_, state_, colours_);
}

void Program::cursor_end() {
    state_.cursor_x = static_cast<int16_t>(state_.grid_width - 1);
    state_.cursor_y = static_cast<int16_t>(state_.grid_height - 1);
    show_cursor_position(labels_, state_, colours_);
}

// A modified glyph is offered for saving first, as by every other move to
// another glyph, so that no change is lost without a question. When the
// pick then reads nothing (Esc, or the same character from the ASCII
// table) the changes are still in the main view: the modified flag says so
// again, whatever the question's answer dropped.
void Program::pick_character() {
    const bool had_changes = state_.modified != 0;
    if (ask_save_if_modified() == 1) {
        redraw_all();
        return;
    }
    const int32_t old = state_.glyph_index;
    bool read = false;  // by the Hanzi entry itself
    if (font().is_chinese)
        read = enter_hanzi();
    else
        pick_ascii();
    draw_frames(surface(), state_, colours_);
    if (!read && state_.glyph_index == old) keep_changes_if_unsaved(had_changes);
    if (state_.glyph_index != old) {
        read_glyph(state_.glyph_index);
        redraw_views();
    } else {
        // The entry may have read the same glyph again; keep its preview true.
        draw_grid(surface(), state_, colours_);
        draw_main_preview(surface(), state_, colours_);
    }
}

void Program::leave_editor_command() {
    if (ask_yes_no(texts::kAskLeave) == 1) {
        while (ask_save_if_modified() != 0) {
        }
        given_back_.reset();  // the editor ends: nothing to come back to
        platform_.video.close();
        platform_.console.set_graphics(false);
        state_.leave_editor = 1;
        return;
    }
    show_cursor(surface(), state_, colours_, state_.cursor_x, state_.cursor_y);
    mouse_follow_cursor(state_.cursor_x, state_.cursor_y);
}

}  // namespace fonedit
