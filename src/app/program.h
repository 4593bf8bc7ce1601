// The program: the loop, the dialogs' flow, start-up and shutdown, over
// the platform. It owns the font table and catalogue, the editing session
// (editor/editor_session.h), the colours, windows and label band. The key
// table binds keys to the session's editing commands, whose returned
// damage goes to the screen's one paint, and to the program's own
// commands (dialogs, moves to another glyph, modes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/message_row.h"
#include "editor/editor_session.h"
#include "editor/geometry.h"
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
#include "ui/screen_layout.h"
#include "ui/status_box.h"
#include "ui/status_panel.h"

namespace fonedit {

// The key that answers a yes/no question.
enum class Answer { kNo, kYes, kEsc, kOther };
// After the save question: go on (saved, dropped, or nothing to save), stay
// where the editor is (Esc), or unanswered (another key).
enum class SaveAnswer { kGoOn, kStay, kUnanswered };

// Ends the program with an exit status from wherever it is raised; the
// entry point catches it and runs the end-of-program restorations.
struct ProgramExit {
    int status;
};

class Program;
using Command = void (Program::*)();

// One row of the key table: a key (with Shift held, when the row asks for
// it) and either an editing command of the session or a command of the
// program's own (a dialog, a move to another glyph, a mode).
struct CommandEntry {
    enum class Shift { kAny, kHeld };
    KeyCode key = 0;
    EditCommand edit = nullptr;
    Command command = nullptr;
    Shift shift = Shift::kAny;

    constexpr CommandEntry(KeyCode k, EditCommand e, Shift s = Shift::kAny) : key(k), edit(e), shift(s) {}
    constexpr CommandEntry(KeyCode k, Command c) : key(k), command(c) {}
    constexpr bool matches(KeyCode k, bool shift_held) const {
        return key == k && (shift == Shift::kAny || shift_held);
    }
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

    // The keys of the editor and their commands (app/command_table.cpp),
    // searched from the first row; the first match wins.
    static const CommandEntry kCommandTable[];
    static const std::size_t kCommandRows;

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
    bool show_title_screen();  // false when the graphics screen cannot be had
    bool run_list_selection(ListWindow& w);  // false on Esc
    enum class ListChange { kMoved, kChosen };
    void on_font_list_change(ListChange change);
    void set_up_list_windows();

    // ---- the open library (app/open_library.cpp)
    // Whether the library opened; a failure is said on the console.
    LibraryCheck open_font(AuxView aux);
    void set_up_font_geometry(AuxView aux);
    void read_glyph(int32_t index);
    GlyphWrite write_glyph(int64_t offset);  // a failure is reported
    FontDescriptor& font() { return fonts_[session_.state.current_font]; }
    bool is_chs16() const;
    LibraryFiles library_files() const;

    // ---- save (app/save_dialog.cpp)
    void save_glyph_command();
    // F3's dialog; false when a write failed (and was reported), true when
    // the glyph was saved or the dialog left without saving.
    bool save_current_glyph();
    bool save_dialog(int zone, int pos, int32_t offset);
    // A failure on the dialog rows, the bell when asked, then one key.
    void report_failure(const char* what, const char* key_hint, bool bell);

    // ---- font switch (app/font_switch.cpp)
    void switch_font_command();

    // ---- editor loop (app/editor_loop.cpp)
    void run_editor();
    void run_editor_loop();  // the key loop on the open library
    bool handle_next_key();  // one pass of it; false when the editor ends
    void wait_for_key();
    bool move_cursor_with_key(KeyCode key, bool shift_held);
    bool dispatch_command(KeyCode key, bool shift_held);
    void run_command(const CommandEntry& entry);

    // ---- navigation and leaving (app/glyph_moves.cpp)
    Answer ask_yes_no(const char* prompt);
    // The save question, when the glyph is modified: a save that failed asks again.
    SaveAnswer ask_save_if_modified();
    void keep_changes_if_unsaved(bool had_changes);
    // The changes a question or dialog dropped for a move still to come:
    // kept aside until the move reads another glyph or Esc brings them back.
    void hold_dropped_changes() { given_back_ = session_.state; }
    void move_to_glyph(int32_t (*choose)(int32_t index, const FontDescriptor& d));
    void previous_glyph();
    void next_glyph();
    void first_glyph();
    void last_glyph();
    void pick_character();
    // The leaving question (Esc, F10); on Yes the glyph is offered for
    // saving until it is saved or dropped, and the screen closes.
    bool leave_if_confirmed();
    void leave_editor_command();

    // ---- row and column shifting (app/shift_mode.cpp)
    struct ShiftMode {
        KeyCode own_key;
        EditCommand up, down, left, right;
    };
    void run_shift_mode(const ShiftMode& mode);
    void add_row_column();
    void remove_row_column();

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

    // ---- redraws (app/program.cpp)
    // An editing command on the session, then the repaint of what it
    // changed; a command refused rings as a key without one.
    void run_edit(EditCommand edit);
    void repaint(const Damage& damage);  // through the screen's one paint
    void redraw_all();    // the whole editing screen
    void redraw_views();  // what a change of the main view's dots needs
    ScreenLayout screen_layout() const { return ScreenLayout::for_glyph(session_.state.layout); }

    // ---- input fields (app/field_reading.cpp)
    // How a field takes its keys. In a text field only Enter and Esc end
    // the field: a key past `max_len`, or one without a character, rings
    // and is left out, and an Enter before any key rings, except in a
    // field with a default, where it takes the buffer as typed. The save
    // dialog's number fields keep the dialog's own ways: the key after a
    // full field ends it (with the bell, the key dropped), and a key
    // without a character ends the text that is shown and taken.
    enum class Field { kText, kTextWithDefault, kDialogNumber };
    // What was typed, its length; none on Esc, which shows `buffer` again.
    std::optional<int> read_text(char* buffer, int max_len, Field field = Field::kText);
    // The number typed (`value` when the text starts with none); none on Esc.
    std::optional<int> read_number(int value, int max_len);

    // ---- help and code entry (app/help_command.cpp, app/character_pick.cpp)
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
    EditorSession session_;  // the editing state, its history and the clipboard
    ColorScheme colours_;
    std::string shown_title_;
    std::string preview_line_;  // the last line Ctrl-T set, offered again
    StatusLines status_labels_;
    ListWindow status_window_;
    ListWindow font_list_window_;
    LabelBand labels_;
    bool mouse_present_ = false;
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
