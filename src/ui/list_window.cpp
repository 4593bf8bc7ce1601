/*
 * Lays out lists of text in rows and columns, draws them in a frame and moves the selection over
 * them. A set-up function fills the window with pointers to strings held elsewhere; the frame is
 * drawn before the items, as it blanks the interior. Moving the selection changes only the current
 * row and column, so the caller must redraw the items concerned.
 */
#include "ui/list_window.h"

#include "platform/display_surface.h"
#include "ui/label_band.h"

namespace fonedit {

namespace {

// For file paths only the part after the last backslash is shown.
std::string shown_text(const ListWindow& w, const std::string& item) {
    // Going through c_str() ends the text at its first NUL, whatever the string's size.
    if (w.kind != ListWindow::kFilePaths) return item.c_str();
    const std::string text = item.c_str();
    const auto slash = text.find_last_of('\\');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

void set_up_status_window(ListWindow& s, const std::array<std::string, 6>& status_lines) {
    s.items.clear();
    // The window keeps pointers into status_lines, so the array must outlive their use.
    for (const std::string& line : status_lines) s.items.push_back(&line);
    s.top = 3;
    s.left = 20;
    s.rows = 6;
    s.inner_width = 35;
    s.item_width = 32;
    s.item_gap = 1;
    s.columns = 1;
    s.count = 6;
    s.kind = ListWindow::kPlainText;
    s.has_on_change = false;
}

// Leaves rows and count as they were, though drawing and selection read both. The items point into
// the catalogue's found_paths.
void set_up_font_list_window(ListWindow& f, const FontCatalogue& catalogue) {
    f.items.clear();
    for (int k = 0; k < catalogue.found_count; ++k) f.items.push_back(&catalogue.found_paths[k]);
    f.top = 11;
    f.left = 1;
    f.inner_width = 78;
    f.item_width = 12;
    f.item_gap = 3;
    f.columns = 5;
    f.selected_band_color = 4;
    f.kind = ListWindow::kFilePaths;
    f.has_on_change = true;
}

void draw_window_frame(LabelBand& labels, const ListWindow& w) {
    DisplaySurface& screen = labels.surface();
    // Covers the left border's column and the interior; the right border's column is written
    // later.
    const std::string blanks(w.inner_width + 1, ' ');
    screen.set_text_color(static_cast<int>(w.band_color & 0xFFFF));
    for (int i = 1; i <= w.rows; ++i) {
        screen.set_text_position(w.top + i, w.left);
        screen.output_text(blanks.c_str());
    }
    const auto border = [&](uint8_t first, uint8_t last) {
        // The corners add two bytes, so an inner width of 78 just fills the label band's 80-byte
        // line.
        std::string line(1, static_cast<char>(first));
        line.append(w.inner_width, static_cast<char>(w.frame_chars[5]));
        line.push_back(static_cast<char>(last));
        return line;
    };
    labels.set(border(w.frame_chars[0], w.frame_chars[1]).c_str());
    screen.set_background_color(static_cast<uint32_t>(w.frame_background));
    screen.set_text_color(w.frame_color);
    screen.set_text_position(w.top, w.left);
    screen.output_text(labels.line());
    const char vertical[2] = {static_cast<char>(w.frame_chars[4]), '\0'};
    for (int i = 1; i <= w.rows; ++i) {
        screen.set_text_position(w.top + i, w.left);
        screen.output_text(vertical);
        screen.set_text_position(w.top + i, w.left + w.inner_width + 1);
        screen.output_text(vertical);
    }
    labels.set(border(w.frame_chars[2], w.frame_chars[3]).c_str());
    screen.set_text_position(w.top + w.rows + 1, w.left);
    screen.output_text(labels.line());
}

void draw_list_item(LabelBand& labels, const ListWindow& w, int k, bool selected) {
    // Items run row by row: with 5 columns, item 7 is in row 1, column 2.
    const int i = k / w.columns;
    const int j = k % w.columns;
    labels.set(shown_text(w, *w.items[k]).c_str());
    const int row = w.top + i + 1;
    labels.draw(row, w.band_start(j), row, w.band_end(j), selected ? w.selected_text_color : w.text_color,
                static_cast<int>((selected ? w.selected_band_color : w.band_color) & 0xFFFF));
}

void draw_list_items(LabelBand& labels, const ListWindow& w) {
    for (int i = 0; i < w.rows; ++i) {
        for (int j = 0; j < w.columns; ++j) {
            const int k = i * w.columns + j;
            if (k >= w.count) break;
            draw_list_item(labels, w, k, false);
        }
    }
}

// Expects at least one item, and only the last row may be short: 12 items in 5 columns give a
// last_column of 1.
bool move_selection(ListWindow& w, KeyCode key) {
    const int last_row = w.rows - 1;
    const int last_column = (w.count - 1) % w.columns;
    switch (key) {
        case keys::kUp:
            if (--w.current_row < 0) {
                w.current_row = static_cast<int16_t>(last_row);
                // A short last row may have no item in this column, so the selection moves to its
                // last one.
                if (w.current_column > last_column) w.current_column = static_cast<int16_t>(last_column);
            }
            return true;
        case keys::kDown:
            // With 12 items in 5 columns, Down from row 1, column 3 finds no item in row 2 and
            // goes to row 0.
            if (++w.current_row > last_row) w.current_row = 0;
            // No item below: the selection stays in the first row.
            if (w.current_row == last_row && w.current_column > last_column) w.current_row = 0;
            return true;
        case keys::kLeft:
            // Left and Right wrap within their row, which ends at last_column in the last row.
            if (--w.current_column < 0)
                w.current_column = static_cast<int16_t>(w.current_row == last_row ? last_column : w.columns - 1);
            return true;
        case keys::kRight:
            ++w.current_column;
            if ((w.current_row == last_row && w.current_column > last_column) || w.current_column > w.columns - 1)
                w.current_column = 0;
            return true;
        default:
            // The key is not a movement key, and the selection is unchanged.
            return false;
    }
}

}  // namespace fonedit
