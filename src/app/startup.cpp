// Start-up steps before the graphics screen, and the orderly end.
#include "app/program.h"

namespace fonedit {

void Program::start_up() {
    // The break keys do nothing while the program runs; the previous
    // handling comes back at the end.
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
    if (catalogue_.chs16_found) chs16_hold_.release();
}

// A device error: ask whether to try again. Only the key's character
// counts; I fails the operation, every other key retries it.
bool Program::retry_after_device_error(int /*error_code*/) {
    static constexpr char kPrompt[] = "(R)etry, (I)gnore ? ";
    if (platform_.console.graphics()) {
        set_message(kPrompt);
        draw_label(30, 1, 30, 20, colours_.text_fg, colours_.screen_bg);
    } else {
        write_console(kPrompt);
    }
    const char answer = static_cast<char>(read_key() & 0xFF);
    if (!platform_.console.graphics()) write_console("\n");
    return answer != 'I' && answer != 'i';
}

}  // namespace fonedit
