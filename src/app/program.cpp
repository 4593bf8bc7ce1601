/*
 * Takes a run from start-up through the title screen and the font list into the editor, and turns
 * each way it can end into an exit status. Exceptions thrown anywhere below are caught in one
 * place, so the restorations after it serve early ends as well as normal ones. The remaining
 * methods are shared by the commands: an edit returns the damage it did, and repaint draws just
 * that from the session.
 */
#include "app/program.h"

#include <new>

#include "platform/input_source.h"
#include "ui/paint.h"
#include "ui/texts.h"
#include "ui/window_title.h"

namespace fonedit {

Program::Program(Platform platform)
    : platform_(platform), fonts_{}, labels_(platform.surface, platform.console) {}

int Program::run() {
    int status = 0;
    std::string report;  // why the run ended early, said after the restorations
    try {
        start_up();
        if (!show_title_screen()) {
            write_console("Graphic mode not supported!\n");
            throw ProgramExit{1};
        }
        set_up_list_windows();
        draw_window_frame(labels_, status_window_);
        fill_status_labels();
        draw_list_items(labels_, status_window_);
        session_.state.leave_editor = false;
        draw_window_frame(labels_, font_list_window_);
        draw_list_items(labels_, font_list_window_);
        // Leaving the list without a choice skips the editor and still ends with status 0.
        if (run_list_selection(font_list_window_)) run_editor();
        platform_.resident.editor_active(false);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const InputExhausted&) {
        status = 3;
    } catch (const EndSignal& ended) {
        // The shell's convention for a run ended by a signal: SIGTERM, 15, gives 143.
        status = 128 + ended.signal;
        keep_unsaved_glyph();
    } catch (const ScriptBroken& broken) {
        status = 2;
        report = broken.what();
    } catch (const std::bad_alloc&) {
        status = 1;
        report = "out of memory";
    }
    // A run that ended before the restorations were registered has none to make.
    if (restore_registered_) restore_on_exit();
    end_signals_.restore();
    // The platform's services outlive this object in run_program, so they must not keep a handler
    // that leads back to it.
    platform_.dos.set_lock_wait_handler(nullptr);
    if (!report.empty()) platform_.console.note(report);
    return status;
}

void Program::run_edit(EditCommand edit) {
    const Damage damage = edit(session_);
    // A refused edit paints nothing and only rings the bell.
    if (damage.kind == Damage::Kind::kRefused) return ring_unbound_bell();
    repaint(damage);
}

void Program::repaint(const Damage& damage) {
    paint(damage, session_, screen_layout(), PaintTarget{labels_, font(), colours_});
}

void Program::redraw_all() {
    surface().set_background_color(static_cast<uint32_t>(colours_.screen_bg));
    surface().clear_screen();
    platform_.resident.display_notification();
    repaint(Damage::everything());
}

void Program::redraw_views() { repaint(Damage::views()); }

// Holds the program until a key is typed; that key is swallowed and does not reach the editor as a
// command.
void Program::report_failure(const char* what, const char* key_hint, bool bell) {
    dialog::show_failure(labels_, colours_, what, key_hint);
    if (bell) beep();
    read_key();
}

void Program::write_console(const std::string& text) { platform_.console.write(text); }

KeyCode Program::read_key() { return platform_.keyboard.read_key(); }

void Program::beep() { platform_.console.bell(); }

void Program::ring_unbound_bell() { write_console("\a"); }

void Program::show_window_title() {
    const std::string title = window_title(session_.state, font());
    // Callers may ask after every change, as each mouse stroke does: the window is only told when
    // the text differs from the title last set.
    if (title == shown_title_) return;
    shown_title_ = title;
    platform_.video.set_title(title);
}

}  // namespace fonedit
