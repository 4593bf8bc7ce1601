#include "support/test_rig.h"

namespace fonedit::testing {

TestRig::TestRig(const std::string& font_dir, bool with_mouse)
    : mouse(with_mouse ? &input : nullptr),
      resident(font_dir),
      program(Platform{surface, video, console, keyboard, mouse, dos, resident, clock, break_keys}) {
    dos.set_critical_error_handler(&program);
}

}  // namespace fonedit::testing
