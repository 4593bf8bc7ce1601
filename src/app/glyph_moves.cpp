// Moving between glyphs, picking a glyph by its character, the yes/no
// prompts and leaving the editor.
#include <algorithm>

#include "app/program.h"
#include "editor/navigation.h"
#include "ui/texts.h"

namespace fonedit {

namespace {
constexpr int kAnswerMask = 0x00DF;  // character byte, letters in either case
}  // namespace

Answer Program::ask_yes_no(const char* prompt) {
    dialog::show_question(surface(), prompt);
    const int answer = read_key() & kAnswerMask;
    dialog::blank_question(surface());
    if (answer == 'Y') return Answer::kYes;
    show_glyph_code(labels_, session_.state, font(), colours_);
    if (answer == 'N') return Answer::kNo;
    if (answer == 0x1B) return Answer::kEsc;
    return Answer::kOther;
}

// A save that failed has saved nothing: the question is asked again, so
// the glyph is not dropped behind the user's back.
SaveAnswer Program::ask_save_if_modified() {
    if (!session_.state.modified) return SaveAnswer::kGoOn;
    for (;;) {
        switch (ask_yes_no(texts::kAskSave)) {
        case Answer::kNo:
            hold_dropped_changes();
            session_.state.modified = false;
            return SaveAnswer::kGoOn;
        case Answer::kYes:
            if (save_current_glyph()) return SaveAnswer::kGoOn;
            break;
        case Answer::kEsc: return SaveAnswer::kStay;
        case Answer::kOther: return SaveAnswer::kUnanswered;
        }
    }
}

// The save question (or the save dialog of the font switch) dropped the
// changes for a move that then did not come: the glyph keeps them, marked,
// while they differ from its record, so that nothing is lost unasked.
void Program::keep_changes_if_unsaved(bool had_changes) {
    given_back_.reset();
    if (!had_changes || session_.state.modified) return;
    GlyphBitmap on_file{};
    read_glyph_record(platform_.dos, font(), library_files(), session_.state.glyph_index, on_file.data(),
                      session_.state.bitmap_bytes());
    const auto end = session_.state.main_view.begin() + session_.state.bitmap_bytes();
    session_.state.modified = !std::equal(session_.state.main_view.begin(), end, on_file.begin());
}

// The steps every move to another glyph shares; `choose` gives the index.
void Program::move_to_glyph(int32_t (*choose)(int32_t index, const FontDescriptor& d)) {
    if (ask_save_if_modified() == SaveAnswer::kStay) {
        redraw_all();
        return;
    }
    session_.state.glyph_index = choose(session_.state.glyph_index, font());
    set_code_from_index(session_.state, font());
    read_glyph(session_.state.glyph_index);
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

// A modified glyph is offered for saving first, as by every other move to
// another glyph, so that no change is lost without a question. When the
// pick then reads nothing (Esc, or the same character from the ASCII
// table) the changes are still in the main view: the modified flag says so
// again, whatever the question's answer dropped.
void Program::pick_character() {
    const bool had_changes = session_.state.modified;
    if (ask_save_if_modified() == SaveAnswer::kStay) {
        redraw_all();
        return;
    }
    const int32_t old = session_.state.glyph_index;
    bool read = false;  // by the Hanzi entry itself
    if (font().is_chinese)
        read = enter_hanzi();
    else
        pick_ascii();
    if (!read && session_.state.glyph_index == old) keep_changes_if_unsaved(had_changes);
    if (session_.state.glyph_index != old) {
        read_glyph(session_.state.glyph_index);
        repaint(Damage::pane_and_views());
    } else {
        // The entry may have read the same glyph again: the pane shows it.
        repaint(Damage::pane());
    }
}

bool Program::leave_if_confirmed() {
    if (ask_yes_no(texts::kAskLeave) != Answer::kYes) return false;
    while (ask_save_if_modified() != SaveAnswer::kGoOn) {
    }
    given_back_.reset();  // the editor ends: nothing to come back to
    platform_.video.close();
    platform_.console.set_graphics(false);
    return true;
}

// The loop shows the cursor again after the question, as after every key.
void Program::leave_editor_command() {
    if (leave_if_confirmed()) session_.state.leave_editor = true;
}

}  // namespace fonedit
