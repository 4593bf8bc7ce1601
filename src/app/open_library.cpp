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

bool Program::is_chs16() const { return session_.state.current_font == kChs16; }

LibraryFiles Program::library_files() const {
    return LibraryFiles{session_.state.current_font_path, session_.state.aux_path, is_chs16()};
}

LibraryCheck Program::open_font(AuxView aux) {
    ask_save_if_modified();
    surface().clear_screen();
    platform_.resident.display_notification();

    // A library that does not open ends the call here, before geometry, index or main view are set
    // for it; the caller learns of it from the returned check.
    const LibraryCheck check = check_library_file(platform_.dos, session_.state.current_font_path);
    if (!check.opened()) {
        surface().set_text_position(1, 1);
        write_console(texts::kOpenFailed);
        return check;
    }
    // A seek error on a library that still counts as opened is only reported, and the opening goes
    // on.
    if (check.error == LibraryError::kCannotSeek) platform_.console.error_report(texts::kSeekError, check.system_error);

    // The geometry comes first: the mouse limits are taken from the screen layout, and read_glyph
    // takes its byte count from the state.
    set_up_font_geometry(aux);
    mouse_fit_to_grid();

    const int first_index = font().first_index;
    const QuWei first = quwei_of(first_index);
    session_.state.current_qu = static_cast<int16_t>(first.zone);
    session_.state.current_wei = static_cast<int16_t>(first.pos);
    // Record indices count from the library's own first glyph, so first_index is taken off the
    // position; keep_glyph_of adds it again to get the glyph's code.
    session_.state.glyph_index = position_of(session_.state.current_qu, session_.state.current_wei) - first_index;
    read_glyph(session_.state.glyph_index);
    redraw_all();
    return check;
}

void Program::set_up_font_geometry(AuxView aux) {
    labels_.clear();
    set_up_geometry(session_.state, font(), aux);
}

// Overwrites the main view without asking, so a caller that must not lose changes calls
// ask_save_if_modified first. The bytes read are also copied to saved_glyph.
void Program::read_glyph(int32_t index) {
    const int bytes = session_.state.bitmap_bytes();
    given_back_.reset();  // the move the changes were dropped for has come
    session_.state.modified = false;
    session_.state.glyph_offset =
        read_glyph_record(platform_.dos, font(), library_files(), index, session_.state.main_view.data(), bytes);
    std::copy(session_.state.main_view.begin(), session_.state.main_view.begin() + bytes,
              session_.state.saved_glyph.begin());
    session_.history.start();  // the history belongs to the glyph that was in the main view
}

GlyphWrite Program::write_glyph(int64_t offset) {
    const GlyphWrite w = write_glyph_record(platform_.dos, font(), library_files(), offset,
                                            session_.state.main_view.data(), session_.state.bitmap_bytes());
    // After a failed write the glyph stays modified and the history is not marked saved, so the
    // save question can come up again.
    if (!w.written()) {
        report_failure(texts::kWriteFailed, texts::kWriteFailedKey, true);
        return w;
    }
    session_.state.modified = false;
    session_.history.mark_saved();
    return w;
}

}  // namespace fonedit
