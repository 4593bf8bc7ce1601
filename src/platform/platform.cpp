/*
 * Builds the services over one backend's surface, video and input, and hands them out as
 * references.
 */
#include "platform/platform.h"

namespace fonedit {

// `clock_` is bound once, here: a given time selects `fixed_clock`, otherwise `system_clock`
// answers.
PlatformSet::PlatformSet(DisplaySurface& surface, VideoOutput& video, InputSource& input, const Settings& settings)
    : surface(surface),
      video(video),
      console(surface, video),
      keyboard(input),
      mouse(settings.mouse ? &input : nullptr),
      resident(settings.font_dir),
      fixed_clock(settings.clock.value_or(TimeOfDay{0, 0, 0})),
      clock_(settings.clock ? static_cast<TimeSource&>(fixed_clock) : system_clock) {
    dos.set_lock_wait_limit(settings.lock_wait_ms);
}

// The references point into this set, so it must outlive them.
Platform PlatformSet::services() {
    return Platform{surface, video, console, keyboard, mouse, dos, resident, clock_, break_keys};
}

}  // namespace fonedit
