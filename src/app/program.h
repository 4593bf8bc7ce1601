// The program: one object that owns the single state (font table,
// catalogue, editor state, colours, windows, clipboard) and whose member
// functions are the operations of the editor. Commands are members without
// arguments, bound to keys through the command table.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/chs16_hold.h"
#include "store/font_table.h"
#include "store/glyph_records.h"
#include "app/list_window.h"
#include "platform/end_signals.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "editor/editor_state.h"
#include "ui/color_scheme.h"

namespace fonedit {

// Ends the program with an exit status from wherever it is raised; the
// entry point catches it and runs the end-of-program restorations.
struct ProgramExit {
    int status;
};

class Program;
struct GlyphRect;
using Command = void (Program::*)();

struct CommandEntry {
    KeyCode key;
    Command command;
};

constexpr int kCommandCount = 27;
extern const CommandEntry kCommandTable[kCommandCount + 1];

class Program : public CriticalErrorHandler {
public:
    explicit Program(Platform platform);

    // The entry point's work: start-up, font list, editor, shutdown.
    // Returns the exit status (0, 1, or 3 when a key script ran dry).
    int run();

    // ---- start-up and shutdown (app/startup.cpp)
    void start_up();            // steps 1-7
    void restore_on_exit();
    bool retry_after_device_error(int error_code) override;
    int answer_device_error_question(int error_code);  // the key's character
    // A modified glyph not yet saved, when a signal ends the run: into a
    // new file that fonlib imports, whose path goes to standard error.
    void keep_unsaved_glyph();

    // ---- font table and discovery (app/font_table_setup.cpp)
    void build_font_table();

    // ---- catalogue (app/catalogue.cpp)
    void set_up_status_labels();
    void fill_status_labels();
    void fill_font_properties();
    void show_path_in_status(const std::string& path);

    // ---- font list (app/font_list.cpp)
    int show_title_screen();
    void draw_window_frame(ListWindow& w);
    void draw_list_items(ListWindow& w);
    int run_list_selection(ListWindow& w);
    void draw_list_item(ListWindow& w, int k, bool selected);
    int on_font_list_change(int flag);
    void set_up_list_windows();

    // ---- the open library (app/open_library.cpp)
    int open_font(int clear_aux);
    void set_up_font_geometry(int clear_aux);
    void read_glyph(int32_t index);
    GlyphWrite write_glyph(int64_t offset);  // a failure is reported
    FontDescriptor& font() { return fonts_[state_.current_font]; }
    bool is_chs16() const;
    LibraryFiles library_files() const;

    // ---- save (app/save_dialog.cpp)
    void save_glyph_command();
    int save_current_glyph();  // F3's dialog; -1 when a write failed
    int save_dialog(int zone, int pos, int32_t offset);  // 0, or -1 when a write failed

    // ---- font switch (app/font_switch.cpp)
    void switch_font_command();

    // ---- editor loop (editor/editor_loop.cpp)
    void run_editor();
    void run_editor_loop();  // the key loop on the open library
    bool handle_next_key();  // one pass of it; false when the editor ends
    void wait_for_key();
    bool move_cursor_with_key(KeyCode key, uint8_t shift);
    bool dispatch_command(KeyCode key);

    // ---- navigation and leaving (editor/navigation.cpp)
    int ask_yes_no(const char* prompt);
    int ask_save_if_modified();
    void previous_glyph();
    void next_glyph();
    void first_glyph();
    void last_glyph();
    void cursor_home();
    void cursor_end();
    void pick_character();
    void leave_editor_command();

    // ---- dot and whole-glyph operations (editor/dot_commands.cpp)
    void toggle_dot();
    void copy_dot_to_cursor(int from_x, int from_y);  // Shift with an arrow key
    void invert_dots();
    void fill_dots();
    void mirror_dots();
    void clear_dots();
    void rotate_glyph();
    void restore_glyph();
    void show_changed_dot(int x, int y);
    void show_changed_dots(const GlyphRect& dots);

    // ---- block (editor/block_commands.cpp)
    void toggle_block_mark();
    void copy_block();
    void cut_block();
    void paste_block();

    // ---- row and column shifting (editor/shift_commands.cpp)
    void add_row_column();
    void remove_row_column();
    void insert_row_up();
    void insert_row_down();
    void insert_column_left();
    void insert_column_right();
    void delete_row_up();
    void delete_row_down();
    void delete_column_left();
    void delete_column_right();

    // ---- view exchange (editor/view_commands.cpp)
    void exchange_views();
    void copy_aux_to_main();

    // ---- mouse (editor/mouse_drawing.cpp)
    void mouse_reset();
    void mouse_fit_to_grid();
    void mouse_poll();
    void mouse_follow_cursor(int x, int y);
    void mouse_track(int x, int y);
    void mouse_draw();
    void mouse_erase();
    void mouse_wait_release();

    // ---- label band and status panel (ui/label_band.cpp, ui/status_panel.cpp)
    void set_message(const char* text);  // copy into message_line (80 bytes at most)
    void format_message(const char* format, ...);
    void draw_label(int top_row, int left_col, int bottom_row, int right_col, int text_color, int band_color);
    void beep();
    void draw_labels();
    void show_glyph_code();
    void show_cursor_position();

    // ---- grid rendering (ui/grid_view.cpp)
    void draw_cell(int x, int y, int mode);
    void show_cursor(int x, int y);
    void hide_cursor(int x, int y);
    void draw_block_cells();
    void clear_grid_pane();
    void draw_frames();
    void draw_grid();
    void draw_main_preview();
    void draw_aux_preview();
    void redraw_all();
    void redraw_views();

    // ---- input fields (ui/input_fields.cpp)
    void clear_cells(int bg, int fg, int top_row, int bottom_row, int left_col, int right_col);
    int read_text(char* buffer, int max_len);
    int read_number(int value, int max_len);

    // ---- help and code entry (ui/help_screen.cpp, ui/code_entry.cpp)
    void show_help();
    void enter_hanzi();
    void pick_ascii();

    // ---- console helpers
    void write_console(const std::string& text);   // through the console
    KeyCode read_key();                            // BIOS keyboard read

    // ---- state, open for tests and commands
    Platform platform_;
    FontTable fonts_;
    FontCatalogue catalogue_;
    EditorState state_;
    ColorScheme colours_;
    BlockClipboard clipboard_;
    std::array<std::string, 6> status_labels_;
    ListWindow status_window_;
    ListWindow font_list_window_;
    char message_line_[81] = {};
    std::vector<uint8_t> label_band_image_;  // draw_label's band copy, reused
    uint8_t mouse_present_ = 0;
    char clock_minute_digit_ = 0;
    bool no_font_files_ = false;
    bool restore_registered_ = false;
    EndSignals end_signals_;
    Chs16Hold chs16_hold_;  // CHS16.FON as opened at start-up, while the program runs

    DisplaySurface& surface() { return platform_.surface; }
};

}  // namespace fonedit
