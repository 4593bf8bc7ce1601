// The first graphics screen: title, status box, font list and prompt bar,
// and the selection loop of a list window.
#include <string>

#include "app/program.h"
#include "ui/texts.h"

namespace fonedit {

void Program::set_up_list_windows() {
    status_labels_ = initial_status_lines();
    set_up_status_window(status_window_, status_labels_);
    set_up_font_list_window(font_list_window_, catalogue_);
}

bool Program::show_title_screen() {
    DisplaySurface& screen = surface();
    if (!platform_.video.open()) return false;
    platform_.console.set_graphics(true);
    screen.clear_screen();
    platform_.resident.display_notification();
    screen.display_cursor(false);
    screen.set_text_position(2, 32);
    write_console(texts::kTitle);
    labels_.set(texts::kListPrompt);
    labels_.draw(24, 1, 24, 80, colours_.helpbar_fg, colours_.helpbar_bg);
    return true;
}

// An empty list says so and goes on as after Enter, as it always has: the
// editor's opening then says that no file can be opened.
bool Program::run_list_selection(ListWindow& w) {
    if (w.count == 0) {
        surface().set_text_position(w.top + 6, 1);
        write_console(texts::kNoFontFiles);
        read_key();
        return true;
    }
    for (;;) {
        draw_list_item(labels_, w, w.selected_item(), true);
        const KeyCode key = read_key();
        draw_list_item(labels_, w, w.selected_item(), false);
        if (key == keys::kEsc) return false;
        if (key == keys::kEnter) {
            draw_list_item(labels_, w, w.selected_item(), true);
            if (w.has_on_change) on_font_list_change(ListChange::kChosen);
            return true;
        }
        if (move_selection(w, key) && w.has_on_change) on_font_list_change(ListChange::kMoved);
    }
}

void Program::on_font_list_change(ListChange change) {
    const ListWindow& f = font_list_window_;
    const int k = f.selected_item();
    if (change == ListChange::kMoved) show_path_in_status(status_labels_, catalogue_.found_paths[k]);
    session_.state.current_font = catalogue_.found_font_index[k];
    session_.state.current_font_path = catalogue_.found_paths[k];
    fill_font_properties();
    draw_list_items(labels_, status_window_);
}

}  // namespace fonedit
