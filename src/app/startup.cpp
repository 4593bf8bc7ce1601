// Start-up steps before the graphics screen, and the orderly end.
#include "app/program.h"

namespace fonedit {

void Program::start_up() {
    // The break keys do nothing while the program runs; the previous
    // handling comes back at the end. The ending signals end it in order.
    end_signals_.catch_them();
    platform_.break_keys.ignore();
    platform_.dos.set_critical_error_handler(this);
    platform_.resident.display_notification();
    platform_.resident.editor_active(1);
    build_font_table();
    restore_registered_ = true;
}

void Program::restore_on_exit() {
    restore_registered_ = false;
    platform_.break_keys.restore();
    platform_.video.close();
    platform_.console.set_graphics(false);
    if (catalogue_.chs16_found) {
        unsigned attributes = 0;
        if (platform_.dos.get_attributes(catalogue_.chs16_path, &attributes) == 0)
            platform_.dos.set_attributes(catalogue_.chs16_path, attributes | DosServices::kReadOnly);
    }
}

// A device error: ask whether to try again. Only the key's character
// counts; I fails the operation, every other key retries it. A signal
// ending the run while the question waits fails the operation, and the
// next wait ends the run.
bool Program::retry_after_device_error(int /*error_code*/) {
    static constexpr char kPrompt[] = "(R)etry, (I)gnore ? ";
    if (platform_.console.graphics()) {
        set_message(kPrompt);
        draw_label(30, 1, 30, 20, colours_.text_fg, colours_.screen_bg);
    } else {
        write_console(kPrompt);
    }
    char answer = 'I';
    try {
        answer = static_cast<char>(read_key() & 0xFF);
    } catch (const EndSignal&) {
    }
    if (!platform_.console.graphics()) write_console("\n");
    return answer != 'I' && answer != 'i';
}

}  // namespace fonedit
