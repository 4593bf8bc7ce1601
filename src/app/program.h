// The program: one object that owns the editor's state (font table,
// catalogue, editor state, colours, windows, clipboard, label band) and
// whose member functions are its commands and dialogs. Commands are
// members without arguments, bound to keys through the command table; each
// runs an edit of the editor model, then repaints through the screen's
// functions what it changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/message_row.h"
#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/line_shifts.h"
#include "platform/end_signals.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "store/chs16_hold.h"
#include "store/font_table.h"
#include "store/glyph_records.h"
#include "ui/code_entry.h"
#include "ui/color_scheme.h"
#include "ui/dialog_rows.h"
#include "ui/grid_view.h"
#include "ui/help_screen.h"
#include "ui/input_fields.h"
#include "ui/label_band.h"
#include "ui/list_window.h"
#include "ui/status_box.h"
#include "ui/status_panel.h"

namespace fonedit {

// Ends the program with an exit status from wherever it is raised; the
// entry point catches it and runs the end-of-program restorations.
struct ProgramExit {
    int status;
};

class Program;
using Command = void (Program::*)();

struct CommandEntry {
    KeyCode key;
    Command command;
};

class Program : public CriticalErrorHandler, public LockWaitHandler {
public:
    explicit Program(Platform platform);

    // The entry point's work: start-up, font list, editor, shutdown.
    // Returns the exit status (0, 1, or 3 when a key script ran dry).
    int run();

    // The device-error question, asked on the platform's behalf.
    bool retry_after_device_error(int error_code) override;
    // A long wait for another program's lock on a library (app/lock_wait.cpp):
    // said on the message row (before the graphics screen, on standard
    // error), with Esc to give it up.
    bool keep_waiting_for_lock(const LockWait& wait) override;
    void lock_wait_over(const LockWait& wait, bool locked) override;

private:
    // Tests, fuzzers and benchmarks reach inside through it alone
    // (tests/support/program_probe.h).
    friend class ProgramProbe;

    // The keys of the editor and their commands (app/command_table.cpp).
    static constexpr int kCommandCount = 31;
    static const CommandEntry kCommandTable[kCommandCount + 1];

    // ---- start-up and shutdown (app/startup.cpp)
    void start_up();            // steps 1-7
    void restore_on_exit();
    int answer_device_error_question(int error_code);  // the key's character
    // A modified glyph not yet saved, when a signal ends the run: into a
    // new file that fonlib imports, whose path goes to standard error.
    // So is the glyph a dialog would give back on Esc (given_back_) while
    // it differs from its record.
    void keep_unsaved_glyph();
    void keep_glyph_of(const EditorState& s);

    // ---- font table and discovery (app/font_table_setup.cpp)
    void build_font_table();

    // ---- status box (app/catalogue.cpp)
    void fill_status_labels();
    void fill_font_properties();

    // ---- font list (app/font_list.cpp)
    int show_title_screen();
    int run_list_selection(ListWindow& w);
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
    // A failure on the dialog rows, the bell when asked, then one key.
    void report_failure(const char* what, const char* key_hint, bool bell);

    // ---- font switch (app/font_switch.cpp)
    void switch_font_command();

    // ---- editor loop (app/editor_loop.cpp)
    void run_editor();
    void run_editor_loop();  // the key loop on the open library
    bool handle_next_key();  // one pass of it; false when the editor ends
    void wait_for_key();
    bool move_cursor_with_key(KeyCode key, uint8_t shift);
    bool dispatch_command(KeyCode key);

    // ---- navigation and leaving (app/navigation.cpp)
    int ask_yes_no(const char* prompt);
    int ask_save_if_modified();
    void keep_changes_if_unsaved(bool had_changes);
    // The changes a question or dialog dropped for a move still to come:
    // kept aside until the move reads another glyph or Esc brings them back.
    void hold_dropped_changes() { given_back_ = state_; }
    void move_to_glyph(int32_t (*choose)(int32_t index, const FontDescriptor& d));
    void previous_glyph();
    void next_glyph();
    void first_glyph();
    void last_glyph();
    void cursor_home();
    void cursor_end();
    void pick_character();
    void leave_editor_command();

    // ---- dot and whole-glyph operations (app/dot_commands.cpp)
    void toggle_dot();
    void copy_dot_to_cursor(int from_x, int from_y);  // Shift with an arrow key
    void invert_dots();
    void fill_dots();
    void mirror_dots();
    void clear_dots();
    void rotate_glyph();
    void restore_glyph();
    // One undoable change of the main view's dots: the glyph counts as
    // modified, and the dots in the rectangle `edit` returns are repainted.
    void change_dots(const std::function<GlyphRect(GlyphBitmap& view)>& edit);

    // ---- block (app/block_commands.cpp)
    void toggle_block_mark();
    void copy_block();
    void cut_block();
    void paste_block();

    // ---- row and column shifting (app/shift_commands.cpp)
    struct ShiftMode {
        KeyCode own_key;
        Command up, down, left, right;
    };
    void run_shift_mode(const ShiftMode& mode);
    void shift_at_cursor(edits::LineShift shift);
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

    // ---- view exchange (app/view_commands.cpp)
    void exchange_views();
    void copy_aux_to_main();

    // ---- undo and redo (app/undo_commands.cpp)
    void undo_edit();  // Ctrl-Z; with Shift, as Ctrl-Y
    void redo_edit();  // Ctrl-Y
    void show_restored_views(bool aux_changed);

    // ---- mouse (app/mouse_drawing.cpp)
    void mouse_reset();
    void mouse_fit_to_grid();
    void mouse_poll();
    void mouse_follow_cursor(int x, int y);
    void mouse_track(int x, int y);
    void mouse_draw();
    void mouse_erase();
    void mouse_wait_release();
    void mouse_stroke(bool on, int button);
    void stroke_dots(bool on, int button);  // the stroke's work, one step
    void paint_cursor_dot(bool on);

    // ---- redraws (app/program.cpp)
    void redraw_all();    // the whole editing screen
    void redraw_views();  // what a change of the main view's dots needs

    // ---- input fields (app/input_fields.cpp)
    // What was typed, its length; -1 on Esc. `buffer` is shown again on
    // Esc; with `enter_keeps_buffer` an Enter before any key takes it as
    // typed (a default shown in the field), else such an Enter rings. Only
    // Enter and Esc end the field: a key past `max_len`, or one without a
    // character, rings and is left out. The save dialog's number fields
    // (`dialog_number`) keep the dialog's own ways: the key after a full
    // field ends it (with the bell, the key dropped), and a key without a
    // character ends the text that is shown and taken.
    int read_text(char* buffer, int max_len, bool enter_keeps_buffer = false, bool dialog_number = false);
    int read_number(int value, int max_len);

    // ---- help and code entry (app/help_command.cpp, app/code_entry.cpp)
    void show_help();
    bool enter_hanzi();  // true when it read the typed character's glyph
    void pick_ascii();

    // ---- go to a typed code, the text preview (app/goto_command.cpp, app/preview_command.cpp)
    void go_to_code();
    std::optional<int32_t> ask_for_code();  // the field and its refusals; nullopt: stay
    void preview_text();
    void offer_last_line(char* line);  // the last line set, shown as the field's default

    // ---- console helpers (app/program.cpp)
    void write_console(const std::string& text);   // through the console
    KeyCode read_key();                            // BIOS keyboard read
    void beep();                                   // the console bell
    void ring_unbound_bell();                      // the bell of a key that does nothing
    void show_window_title();                      // when what it tells has changed

    // ---- state
    Platform platform_;
    FontTable fonts_;
    FontCatalogue catalogue_;
    EditorState state_;
    ColorScheme colours_;
    BlockClipboard clipboard_;
    EditHistory history_;  // of the glyph in the main view, since it was read
    std::string shown_title_;
    std::string preview_line_;  // the last line Ctrl-T set, offered again
    StatusLines status_labels_;
    ListWindow status_window_;
    ListWindow font_list_window_;
    LabelBand labels_;
    uint8_t mouse_present_ = 0;
    char clock_minute_digit_ = 0;
    bool no_font_files_ = false;
    bool restore_registered_ = false;
    EndSignals end_signals_;
    Chs16Hold chs16_hold_;  // CHS16.FON as opened at start-up, while the program runs
    std::optional<EditorState> given_back_;  // the editor Esc would come back to, changes and all
    std::unique_ptr<ScreenUnderMessage> lock_notice_;  // what the notice of a lock wait covers
    bool lock_wait_told_ = false, lock_given_up_ = false, lock_keys_gone_ = false;

    DisplaySurface& surface() { return platform_.surface; }
};

}  // namespace fonedit
