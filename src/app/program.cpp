#include "app/program.h"

#include <new>

#include "platform/input_source.h"

namespace fonedit {

Program::Program(Platform platform) : platform_(platform), fonts_{} {}

int Program::run() {
    int status = 0;
    std::string report;  // why the run ended early, said after the restorations
    try {
        start_up();
        if (show_title_screen() == 255) {
            write_console("Graphic mode not supported!\n");
            throw ProgramExit{1};
        }
        set_up_list_windows();
        draw_window_frame(status_window_);
        fill_status_labels();
        draw_list_items(status_window_);
        state_.leave_editor = 0;
        draw_window_frame(font_list_window_);
        draw_list_items(font_list_window_);
        if (run_list_selection(font_list_window_) != -1) run_editor();
        platform_.resident.editor_active(0);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const InputExhausted&) {
        status = 3;
    } catch (const EndSignal& ended) {
        status = 128 + ended.signal;
        keep_unsaved_glyph();
    } catch (const ScriptBroken& broken) {
        status = 2;
        report = broken.what();
    } catch (const std::bad_alloc&) {
        status = 1;
        report = "out of memory";
    }
    if (restore_registered_) restore_on_exit();
    end_signals_.restore();
    if (!report.empty()) platform_.console.note(report);
    return status;
}

void Program::write_console(const std::string& text) { platform_.console.write(text); }

KeyCode Program::read_key() { return platform_.keyboard.read_key(); }


}  // namespace fonedit
