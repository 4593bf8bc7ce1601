// The first graphics screen: title, status box, font list and prompt bar,
// and the selection loop of a list window.
#include <string>

#include "app/program.h"
#include "ui/texts.h"

namespace fonedit {

namespace {

// For file paths only the part after the last backslash is shown.
std::string shown_text(const ListWindow& w, const std::string& item) {
    if (w.kind != ListWindow::kFilePaths) return item.c_str();
    const std::string text = item.c_str();
    const auto slash = text.find_last_of('\\');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

void Program::set_up_list_windows() {
    set_up_status_labels();
    ListWindow& s = status_window_;
    s.items.clear();
    for (const std::string& label : status_labels_) s.items.push_back(&label);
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

    ListWindow& f = font_list_window_;
    f.items.clear();
    for (int k = 0; k < catalogue_.found_count; ++k) f.items.push_back(&catalogue_.found_paths[k]);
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

int Program::show_title_screen() {
    DisplaySurface& screen = surface();
    if (!platform_.video.open()) return 255;
    platform_.console.set_graphics(true);
    screen.clear_screen();
    platform_.resident.display_notification();
    screen.display_cursor(false);
    screen.set_text_position(2, 32);
    write_console(texts::kTitle);
    set_message(texts::kListPrompt);
    draw_label(24, 1, 24, 80, colours_.helpbar_fg, colours_.helpbar_bg);
    return 0;
}

void Program::draw_window_frame(ListWindow& w) {
    DisplaySurface& screen = surface();
    const std::string blanks(w.inner_width + 1, ' ');
    screen.set_text_color(static_cast<int>(w.band_color & 0xFFFF));
    for (int i = 1; i <= w.rows; ++i) {
        screen.set_text_position(w.top + i, w.left);
        screen.output_text(blanks.c_str());
    }
    const auto border = [&](uint8_t first, uint8_t last) {
        std::string line(1, static_cast<char>(first));
        line.append(w.inner_width, static_cast<char>(w.frame_chars[5]));
        line.push_back(static_cast<char>(last));
        return line;
    };
    set_message(border(w.frame_chars[0], w.frame_chars[1]).c_str());
    screen.set_background_color(static_cast<uint32_t>(w.frame_background));
    screen.set_text_color(w.frame_color);
    screen.set_text_position(w.top, w.left);
    screen.output_text(message_line_);
    const char vertical[2] = {static_cast<char>(w.frame_chars[4]), '\0'};
    for (int i = 1; i <= w.rows; ++i) {
        screen.set_text_position(w.top + i, w.left);
        screen.output_text(vertical);
        screen.set_text_position(w.top + i, w.left + w.inner_width + 1);
        screen.output_text(vertical);
    }
    set_message(border(w.frame_chars[2], w.frame_chars[3]).c_str());
    screen.set_text_position(w.top + w.rows + 1, w.left);
    screen.output_text(message_line_);
}

void Program::draw_list_item(ListWindow& w, int k, bool selected) {
    const int i = k / w.columns;
    const int j = k % w.columns;
    set_message(shown_text(w, *w.items[k]).c_str());
    const int row = w.top + i + 1;
    draw_label(row, w.band_start(j), row, w.band_end(j), selected ? w.selected_text_color : w.text_color,
               static_cast<int>((selected ? w.selected_band_color : w.band_color) & 0xFFFF));
}

void Program::draw_list_items(ListWindow& w) {
    for (int i = 0; i < w.rows; ++i) {
        for (int j = 0; j < w.columns; ++j) {
            const int k = i * w.columns + j;
            if (k >= w.count) break;
            draw_list_item(w, k, false);
        }
    }
}

int Program::run_list_selection(ListWindow& w) {
    if (w.count == 0) {
        surface().set_text_position(w.top + 6, 1);
        write_console(texts::kNoFontFiles);
        read_key();
        return 0;
    }
    const int last_row = w.rows - 1;
    const int last_column = (w.count - 1) % w.columns;
    for (;;) {
        draw_list_item(w, w.selected_item(), true);
        const KeyCode key = read_key();
        draw_list_item(w, w.selected_item(), false);
        switch (key) {
            case keys::kEsc:
                return -1;
            case keys::kEnter:
                draw_list_item(w, w.selected_item(), true);
                return w.has_on_change ? on_font_list_change(1) : 0;
            case keys::kUp:
                if (--w.current_row < 0) {
                    w.current_row = static_cast<int16_t>(last_row);
                    if (w.current_column > last_column) w.current_column = static_cast<int16_t>(last_column);
                }
                break;
            case keys::kDown:
                if (++w.current_row > last_row) w.current_row = 0;
                // No item below: the selection stays in the first row.
                if (w.current_row == last_row && w.current_column > last_column) w.current_row = 0;
                break;
            case keys::kLeft:
                if (--w.current_column < 0)
                    w.current_column = static_cast<int16_t>(w.current_row == last_row ? last_column : w.columns - 1);
                break;
            case keys::kRight:
                ++w.current_column;
                if ((w.current_row == last_row && w.current_column > last_column) || w.current_column > w.columns - 1)
                    w.current_column = 0;
                break;
            default:
                continue;
        }
        if (w.has_on_change) on_font_list_change(0);
    }
}

int Program::on_font_list_change(int flag) {
    const ListWindow& f = font_list_window_;
    const int k = f.selected_item();
    if (flag == 0) show_path_in_status(catalogue_.found_paths[k]);
    state_.current_font = catalogue_.found_font_index[k];
    state_.current_font_path = catalogue_.found_paths[k];
    fill_font_properties();
    draw_list_items(status_window_);
    return 0;
}

}  // namespace fonedit
