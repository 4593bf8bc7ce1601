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
    EditorSession& session() const { return p_->session_; }
    EditorState& state() const { return p_->session_.state; }
    const ColorScheme& colours() const { return p_->colours_; }
    BlockClipboard& clipboard() const { return p_->session_.clipboard; }
    EditHistory& history() const { return p_->session_.history; }
    ScreenLayout screen_layout() const { return p_->screen_layout(); }
    StatusLines& status_labels() const { return p_->status_labels_; }
    ListWindow& status_window() const { return p_->status_window_; }
    ListWindow& font_list_window() const { return p_->font_list_window_; }
    LabelBand& labels() const { return p_->labels_; }
    bool mouse_present() const { return p_->mouse_present_; }
    bool no_font_files() const { return p_->no_font_files_; }
    bool is_chs16() const { return p_->is_chs16(); }

    // ---- start-up, font list and shutdown
    void start_up() const { p_->start_up(); }
    void build_font_table() const { p_->build_font_table(); }
    void set_up_list_windows() const { p_->set_up_list_windows(); }
    void fill_status_labels() const { p_->fill_status_labels(); }
    bool run_list_selection(ListWindow& w) const { return p_->run_list_selection(w); }
    void restore_on_exit() const { p_->restore_on_exit(); }

    // ---- the open library
    bool open_font(AuxView aux = AuxView::kClear) const { return p_->open_font(aux).opened(); }
    void set_up_font_geometry(AuxView aux) const { p_->set_up_font_geometry(aux); }
    void read_glyph(int32_t index) const { p_->read_glyph(index); }
    GlyphWrite write_glyph(int64_t offset) const { return p_->write_glyph(offset); }

    // ---- the editor loop and its questions
    void run_editor_loop() const { p_->run_editor_loop(); }
    bool handle_next_key() const { return p_->handle_next_key(); }
    Answer ask_yes_no(const char* prompt) const { return p_->ask_yes_no(prompt); }
    SaveAnswer ask_save_if_modified() const { return p_->ask_save_if_modified(); }
    std::optional<int> read_text(char* buffer, int max_len) const { return p_->read_text(buffer, max_len); }
    std::optional<int> read_number(int value, int max_len) const { return p_->read_number(value, max_len); }
    void beep() const { p_->beep(); }

    // ---- commands
    void save_glyph_command() const { p_->save_glyph_command(); }
    void switch_font_command() const { p_->switch_font_command(); }
    void previous_glyph() const { p_->previous_glyph(); }
    void next_glyph() const { p_->next_glyph(); }
    void first_glyph() const { p_->first_glyph(); }
    void last_glyph() const { p_->last_glyph(); }
    void pick_character() const { p_->pick_character(); }
    void enter_hanzi() const { p_->enter_hanzi(); }
    void pick_ascii() const { p_->pick_ascii(); }
    void show_help() const { p_->show_help(); }
    void add_row_column() const { p_->add_row_column(); }
    void remove_row_column() const { p_->remove_row_column(); }
    void redraw_all() const { p_->redraw_all(); }
    void redraw_views() const { p_->redraw_views(); }
    // A row of the key table run as the loop runs it: an editing command
    // on the session, then its repaint.
    void run_command(const CommandEntry& entry) const { p_->run_command(entry); }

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
