// Shift-F1: choose another library from the font list without leaving the
// editor. The aux view survives a switch between libraries of one glyph size.
#include <cerrno>

#include "app/program.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

const char* open_failure_reason(int error_code) {
    switch (error_code) {
        case ENOENT:
        case ENOTDIR: return texts::kOpenReasonNotFound;
        case EACCES:
        case EPERM: return texts::kOpenReasonNoAccess;
        default: return texts::kOpenReasonOther;
    }
}

}  // namespace

void Program::switch_font_command() {
    const bool had_changes = state_.modified != 0;
    if (state_.modified == 1 && save_current_glyph() != 0) {
        // The write failed: the glyph stays in the editor, still modified,
        // rather than being dropped by the switch.
        redraw_all();
        return;
    }
    if (had_changes) hold_dropped_changes();
    state_.modified = 0;  // what the user chose not to save is dropped

    // Everything needed to come back: the editor as it is, and the list's
    // selection and status box, which follow the moves in the list.
    const EditorState before = state_;
    const int16_t list_row = font_list_window_.current_row;
    const int16_t list_column = font_list_window_.current_column;
    const std::array<std::string, 6> labels = status_labels_;
    auto back_to_the_editor = [&] {
        state_ = before;
        keep_changes_if_unsaved(had_changes);
        redraw_all();
    };

    draw_window_frame(labels_, status_window_);
    draw_list_items(labels_, status_window_);
    draw_window_frame(labels_, font_list_window_);
    draw_list_items(labels_, font_list_window_);
    // Esc puts back only the library being edited: the list keeps the
    // selection the user moved to, as it does everywhere else.
    if (run_list_selection(font_list_window_) == -1) return back_to_the_editor();

    const FontDescriptor& chosen = font();
    const bool same_size = chosen.width == before.grid_width && chosen.height == before.grid_height;
    state_.leave_editor = 1;  // lets the opening keep the aux view
    const int opened = open_font(same_size ? 0 : 1);
    state_.leave_editor = 0;
    if (opened != 0) {
        // open_font has said that the file cannot be opened; say why.
        write_console(open_failure_reason(platform_.dos.last_error()));
        write_console(texts::kPressKeyToReturn);
        read_key();
        // The list goes back too, off the library that could not be opened.
        font_list_window_.current_row = list_row;
        font_list_window_.current_column = list_column;
        status_labels_ = labels;
        back_to_the_editor();
    }
}

}  // namespace fonedit
