// Opening a library in the editor and moving glyphs between the main view
// and the library's records (the store's glyph_records does the files).
#include <algorithm>
#include <cstring>

#include "app/dialog_rows.h"
#include "app/program.h"
#include "store/glyph_records.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

constexpr int kGridCentreX = 383;
constexpr int kGridCentreY = 192;
constexpr int kPreviewCentreX = 40;
constexpr int kMainPreviewBaseY = 282;
constexpr int kAuxPreviewBaseY = 288;

int cell_size_for(int width, int height) {
    const int larger = std::max(width, height);
    if (larger < 16) return 4;
    if (larger < 32) return 2;
    return 1;
}

}  // namespace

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
    const FontDescriptor& d = font();
    EditorState& s = state_;
    s.cursor_x = s.cursor_y = s.aux_cursor_x = s.aux_cursor_y = 0;
    s.block_marked = 0;
    s.block_x0 = s.block_y0 = 0;
    s.block_x1 = static_cast<int16_t>(d.width - 1);
    s.block_y1 = static_cast<int16_t>(d.height - 1);

    s.layout = d.layout();
    s.grid_width = d.width;
    s.grid_height = d.height;
    s.line_count = static_cast<int16_t>(s.layout.line_count());
    s.line_dots = static_cast<int16_t>(s.layout.line_dots());
    s.line_bytes = static_cast<int16_t>(s.layout.line_bytes());
    s.bitmap_bytes = static_cast<uint16_t>(s.layout.bitmap_bytes());
    s.cell_size = static_cast<int16_t>(cell_size_for(d.width, d.height));
    s.grid_left = static_cast<int16_t>(kGridCentreX - 4 * d.width * s.cell_size);
    s.grid_top = static_cast<int16_t>(kGridCentreY - 4 * d.height * s.cell_size);
    s.main_preview_x = static_cast<int16_t>(kPreviewCentreX - d.width / 2);
    s.main_preview_y = static_cast<int16_t>(kMainPreviewBaseY - d.height / 2 - d.height);
    s.aux_preview_x = s.main_preview_x;
    s.aux_preview_y = static_cast<int16_t>(kAuxPreviewBaseY - d.height / 2);

    std::memset(message_line_, 0, sizeof message_line_);
    // Only the font switch (which holds leave_editor at 1) may keep the aux view.
    if (clear_aux != 0 || s.leave_editor == 0) s.aux_view.fill(0);
}

void Program::read_glyph(int32_t index) {
    const int bytes = state_.bitmap_bytes;
    state_.modified = 0;
    state_.glyph_offset =
        read_glyph_record(platform_.dos, font(), library_files(), index, state_.main_view.data(), bytes);
    std::copy(state_.main_view.begin(), state_.main_view.begin() + bytes, state_.saved_glyph.begin());
}

GlyphWrite Program::write_glyph(int64_t offset) {
    const GlyphWrite w =
        write_glyph_record(platform_.dos, font(), library_files(), offset, state_.main_view.data(), state_.bitmap_bytes);
    if (!w.written) {
        dialog::show_failure(*this, texts::kWriteFailed, texts::kWriteFailedKey, true);
        return w;
    }
    state_.modified = 0;
    return w;
}

}  // namespace fonedit
