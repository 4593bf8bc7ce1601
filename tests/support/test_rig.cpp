/*
 * Builds the platform before the program that runs on its services, then makes the program DOS's
 * critical error handler.
 */
#include "support/test_rig.h"

namespace fonedit::testing {

TestRig::TestRig(const std::string& font_dir, bool with_mouse)
    : platform(PlatformSet::Settings{font_dir, with_mouse, TimeOfDay{12, 34, 56}}), program(platform.services()) {
    dos.set_critical_error_handler(&program);
}

}  // namespace fonedit::testing
