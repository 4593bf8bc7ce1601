// The one way in: what tests, fuzzers and benchmarks see of a Program
// beyond run(). The program's state by reference, and its operations that
// no single key reaches (or that a test drives one at a time), forwarded
// under their own names. Header only, so that a fuzz target needs nothing
// else of the test support.
#pragma once

#include "app/program.h"

namespace fonedit {

class ProgramProbe {
public:
    explicit ProgramProbe(Program& program) : p_(&program) {}
    Program& program() const { return *p_; }
    int run() const { return p_->run(); }

    // ---- state
    Platform& platform() const { return p_->platform_; }
    DisplaySurface& surface() const { return p_->platform_.surface; }
    FontTable& fonts() const { return p_->fonts_; }
    FontDescriptor& font() const { return p_->font(); }
    FontCatalogue& catalogue() const { return p_->catalogue_; }
    EditorState& state() const { return p_->state_; }
    const ColorScheme& colours() const { return p_->colours_; }
    BlockClipboard& clipboard() const { return p_->clipboard_; }
    EditHistory& history() const { return p_->history_; }
    StatusLines& status_labels() const { return p_->status_labels_; }
    ListWindow& status_window() const { return p_->status_window_; }
    ListWindow& font_list_window() const { return p_->font_list_window_; }
    LabelBand& labels() const { return p_->labels_; }
    bool mouse_present() const { return p_->mouse_present_ != 0; }
    bool no_font_files() const { return p_->no_font_files_; }
    bool restore_registered() const { return p_->restore_registered_; }
    bool is_chs16() const { return p_->is_chs16(); }

    // ---- start-up, font list and shutdown
    void start_up() const { p_->start_up(); }
    void build_font_table() const { p_->build_font_table(); }
    void set_up_list_windows() const { p_->set_up_list_windows(); }
    void fill_status_labels() const { p_->fill_status_labels(); }
    int run_list_selection(ListWindow& w) const { return p_->run_list_selection(w); }
    void restore_on_exit() const { p_->restore_on_exit(); }

    // ---- the open library
    int open_font(int clear_aux) const { return p_->open_font(clear_aux); }
    void set_up_font_geometry(int clear_aux) const { p_->set_up_font_geometry(clear_aux); }
    void read_glyph(int32_t index) const { p_->read_glyph(index); }
    GlyphWrite write_glyph(int64_t offset) const { return p_->write_glyph(offset); }

    // ---- the editor loop and its questions
    void run_editor_loop() const { p_->run_editor_loop(); }
    bool handle_next_key() const { return p_->handle_next_key(); }
    int ask_yes_no(const char* prompt) const { return p_->ask_yes_no(prompt); }
    int ask_save_if_modified() const { return p_->ask_save_if_modified(); }
    int read_text(char* buffer, int max_len) const { return p_->read_text(buffer, max_len); }
    int read_number(int value, int max_len) const { return p_->read_number(value, max_len); }
    void beep() const { p_->beep(); }

    // ---- commands
    void save_glyph_command() const { p_->save_glyph_command(); }
    void switch_font_command() const { p_->switch_font_command(); }
    void previous_glyph() const { p_->previous_glyph(); }
    void next_glyph() const { p_->next_glyph(); }
    void first_glyph() const { p_->first_glyph(); }
    void last_glyph() const { p_->last_glyph(); }
    void cursor_home() const { p_->cursor_home(); }
    void cursor_end() const { p_->cursor_end(); }
    void pick_character() const { p_->pick_character(); }
    void enter_hanzi() const { p_->enter_hanzi(); }
    void pick_ascii() const { p_->pick_ascii(); }
    void show_help() const { p_->show_help(); }
    void toggle_dot() const { p_->toggle_dot(); }
    void invert_dots() const { p_->invert_dots(); }
    void fill_dots() const { p_->fill_dots(); }
    void clear_dots() const { p_->clear_dots(); }
    void mirror_dots() const { p_->mirror_dots(); }
    void rotate_glyph() const { p_->rotate_glyph(); }
    void restore_glyph() const { p_->restore_glyph(); }
    void toggle_block_mark() const { p_->toggle_block_mark(); }
    void copy_block() const { p_->copy_block(); }
    void cut_block() const { p_->cut_block(); }
    void paste_block() const { p_->paste_block(); }
    void add_row_column() const { p_->add_row_column(); }
    void remove_row_column() const { p_->remove_row_column(); }
    void insert_row_up() const { p_->insert_row_up(); }
    void insert_row_down() const { p_->insert_row_down(); }
    void insert_column_left() const { p_->insert_column_left(); }
    void insert_column_right() const { p_->insert_column_right(); }
    void delete_row_up() const { p_->delete_row_up(); }
    void delete_row_down() const { p_->delete_row_down(); }
    void delete_column_left() const { p_->delete_column_left(); }
    void delete_column_right() const { p_->delete_column_right(); }
    void exchange_views() const { p_->exchange_views(); }
    void copy_aux_to_main() const { p_->copy_aux_to_main(); }
    void undo_edit() const { p_->undo_edit(); }
    void redo_edit() const { p_->redo_edit(); }
    void redraw_all() const { p_->redraw_all(); }
    void redraw_views() const { p_->redraw_views(); }

    // ---- the mouse
    void mouse_reset() const { p_->mouse_reset(); }
    void mouse_fit_to_grid() const { p_->mouse_fit_to_grid(); }
    void mouse_poll() const { p_->mouse_poll(); }
    void mouse_follow_cursor(int x, int y) const { p_->mouse_follow_cursor(x, y); }
    void mouse_track(int x, int y) const { p_->mouse_track(x, y); }

private:
    Program* p_;
};

}  // namespace fonedit
