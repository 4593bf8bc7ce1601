// Opening a library, its editing geometry, and the reading and writing of
// glyph records. No font file stays open between two operations (the
// start-up's hold on CHS16.FON, app/chs16_hold.h, never reads or writes one).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "store/dialog_rows.h"
#include "store/record_io.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

// Where CHS16.AUX begins in the combined library: after the 8,178
// records of zones 1-87, the standard CHS16.FON.
constexpr int64_t kChs16MainBytes = int64_t{kChs16MainRecords} * 32;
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

void clear_bitmap(GlyphBitmap& bitmap, int bytes) { std::fill(bitmap.begin(), bitmap.begin() + bytes, 0); }

}  // namespace

bool Program::is_chs16() const { return state_.current_font == kChs16; }

int Program::open_font(int clear_aux) {
    ask_save_if_modified();
    surface().clear_screen();
    platform_.resident.display_notification();

    DosServices& dos = platform_.dos;
    const int handle = dos.open(state_.current_font_path, OpenMode::kRead);
    if (handle < 0) {
        surface().set_text_position(1, 1);
        write_console(texts::kOpenFailed);
        return -1;
    }
    if (dos.seek(handle, 0, SEEK_SET) < 0 || dos.seek(handle, 0, SEEK_END) < 0)
        platform_.console.error_report(texts::kSeekError, dos.last_error());
    dos.close(handle);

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

// Is `offset` the start of a record that the library's codes reach? No
// other offset is ever read or written.
bool whole_reachable_record(const FontDescriptor& d, int64_t offset) {
    return offset >= 0 && offset % d.glyph_bytes == 0 && offset / d.glyph_bytes < d.reachable;
}

// A record that cannot be read whole shows what was read and empty dots
// after it; a negative index, or one past the end of the library, is empty.
// CHS16: zones 1-87 come from CHS16.FON, zones 88-94 from CHS16.AUX,
// whatever the length of CHS16.FON.
void Program::read_glyph(int32_t index) {
    const FontDescriptor& d = font();
    const int bytes = state_.bitmap_bytes;
    state_.modified = 0;
    clear_bitmap(state_.main_view, bytes);

    const int64_t offset = static_cast<int64_t>(index) * d.glyph_bytes;
    const bool reached = whole_reachable_record(d, offset);
    state_.glyph_offset = reached ? static_cast<uint32_t>(offset) : 0;
    if (reached && is_chs16() && offset >= kChs16MainBytes) {
        read_aux_record(offset);
    } else if (reached && offset < d.file_size) {
        read_record(platform_.dos, state_.current_font_path, offset, state_.main_view.data(),
                    static_cast<std::size_t>(bytes));
    }
    std::copy(state_.main_view.begin(), state_.main_view.begin() + bytes, state_.saved_glyph.begin());
}

void Program::read_aux_record(int64_t offset) {
    const FontDescriptor& d = font();
    clear_bitmap(state_.main_view, state_.bitmap_bytes);
    if (d.aux_mode == 0 || offset < kChs16MainBytes) return;
    read_record(platform_.dos, state_.aux_path, offset - kChs16MainBytes, state_.main_view.data(),
                state_.bitmap_bytes);
}

int Program::write_glyph(int64_t offset) {
    last_write_to_aux_ = false;
    int result = -1;  // an offset no code reaches is never written
    if (whole_reachable_record(font(), offset)) {
        if (!is_chs16()) {
            result = write_library_record(offset);
        } else if (offset >= kChs16MainBytes) {
            last_write_to_aux_ = true;
            result = write_aux_record(offset);
        } else {
            // CHS16.FON never grows: a record of zones 1-87 past the end of
            // a short one is refused.
            result = write_record(platform_.dos, state_.current_font_path, offset, state_.main_view.data(),
                                  state_.bitmap_bytes, Growth::kNever)
                             .written
                         ? 0
                         : -1;
        }
    }
    if (result != 0) {
        dialog::show_failure(*this, texts::kWriteFailed, texts::kWriteFailedKey, true);
        return -1;
    }
    state_.modified = 0;
    return 0;
}

// A library that grows: the descriptor follows the file as it is now,
// written or not. Returns 0 or -1.
int Program::write_library_record(int64_t offset) {
    FontDescriptor& d = font();
    const RecordWrite w =
        write_record(platform_.dos, state_.current_font_path, offset, state_.main_view.data(), state_.bitmap_bytes);
    if (w.length >= 0 || w.written) {
        // A length that cannot be measured after a good write is at least
        // the end of the record just written.
        const int64_t length = w.length >= 0 ? w.length : std::max<int64_t>(d.file_size, offset + d.glyph_bytes);
        d.file_size = length;
        // A record that was there, cut short, is written in place: made
        // whole, it does not add to the records counted at the start.
        const bool completed = w.old_length > offset && w.old_length < offset + d.glyph_bytes;
        d.glyph_count = std::max(d.glyph_count, records_reached(d, completed ? w.old_length : length));
    }
    return w.written ? 0 : -1;
}

// Returns 0 or -1; the caller reports a failure. A CHS16.AUX made here
// holds the record from the moment it has its name.
int Program::write_aux_record(int64_t offset) {
    FontDescriptor& d = font();
    const int64_t at = offset - kChs16MainBytes;
    if (d.aux_mode == 0) {
        const CreateResult made =
            create_file_with_record(platform_.dos, state_.aux_path, state_.current_font_path,
                                    static_cast<std::size_t>(kChs16AuxRecords) * 32, at, state_.main_view.data(),
                                    state_.bitmap_bytes);
        if (made == CreateResult::kFailed) return -1;
        d.aux_mode = 1;  // glyph_count stays: the next start counts the new zones
        if (made == CreateResult::kCreated) return 0;
    }
    const RecordWrite w = write_record(platform_.dos, state_.aux_path, at, state_.main_view.data(), state_.bitmap_bytes);
    return w.written ? 0 : -1;
}

}  // namespace fonedit
