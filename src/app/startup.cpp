// Start-up steps before the graphics screen, and the orderly end.
#include "app/program.h"

namespace fonedit {

void Program::start_up() {
    // The break keys do nothing while the program runs; the previous
    // handling comes back at the end. The ending signals end it in order.
    end_signals_.catch_them();
    platform_.break_keys.ignore();
    platform_.dos.set_critical_error_handler(this);
    platform_.dos.set_lock_wait_handler(this);
    platform_.resident.display_notification();
    platform_.resident.editor_active(true);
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

}  // namespace fonedit
