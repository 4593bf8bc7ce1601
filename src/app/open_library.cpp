// Opening a library in the editor and moving glyphs between the main view
// and the library's records (the store's glyph_records does the files).
#include <algorithm>
#include <cstring>

#include "ui/dialog_rows.h"
#include "app/program.h"
#include "editor/geometry.h"
#include "store/glyph_records.h"
#include "ui/texts.h"

namespace fonedit {

bool Program::is_chs16() const { return state_.current_font == kChs16; }

LibraryFiles Program::library_files() const {
    return LibraryFiles{state_.current_font_path, state_.aux_path, is_chs16()};
}

int Program::open_font(int clear_aux) {
    ask_save_if_modified();
    surface().clear_screen();
    platform_.resident.display_notification();

    const LibraryCheck check = check_library_file(platform_.dos, state_.current_font_path);
    if (!check.opened) {
        surface().set_text_position(1, 1);
        write_console(texts::kOpenFailed);
        return -1;
    }
    if (check.seek_error != 0) platform_.console.error_report(texts::kSeekError, check.seek_error);

    set_up_font_geometry(clear_aux);
    mouse_fit_to_grid();

    const int first_index = font().first_index;
    const QuWei first = quwei_of(first_index);
    state_.current_qu = static_cast<int16_t>(first.zone);
    state_.current_wei = static_cast<int16_t>(first.pos);
    state_.glyph_index = position_of(state_.current_qu, state_.current_wei) - first_index;
    read_glyph(state_.glyph_index);
    redraw_all();
    return 0;
}

void Program::set_up_font_geometry(int clear_aux) {
    labels_.clear();
    // Only the font switch (which holds leave_editor at 1) may keep the aux view.
    set_up_geometry(state_, font(), clear_aux == 0 && state_.leave_editor != 0);
}

void Program::read_glyph(int32_t index) {
    const int bytes = state_.bitmap_bytes;
    given_back_.reset();  // the move the changes were dropped for has come
    state_.modified = 0;
    state_.glyph_offset =
        read_glyph_record(platform_.dos, font(), library_files(), index, state_.main_view.data(), bytes);
    std::copy(state_.main_view.begin(), state_.main_view.begin() + bytes, state_.saved_glyph.begin());
    history_.start();  // the history belongs to the glyph that was in the main view
}

GlyphWrite Program::write_glyph(int64_t offset) {
    const GlyphWrite w =
        write_glyph_record(platform_.dos, font(), library_files(), offset, state_.main_view.data(), state_.bitmap_bytes);
    if (!w.written) {
        report_failure(texts::kWriteFailed, texts::kWriteFailedKey, true);
        return w;
    }
    state_.modified = 0;
    history_.mark_saved();
    return w;
}

}  // namespace fonedit
