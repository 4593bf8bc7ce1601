// The services the program stands on, handed to it as one set of
// references, and the one place that wires them: PlatformSet makes the
// seven that are the same for every backend over a backend's surface,
// video and input. The program, its headless runs, the tests, the fuzzers
// and the benchmarks all take their services from here.
#pragma once

#include <optional>
#include <string>

#include "platform/break_keys.h"
#include "platform/console.h"
#include "platform/display_surface.h"
#include "platform/dos_services.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/resident_system.h"
#include "platform/time_source.h"
#include "platform/video_output.h"

namespace fonedit {

struct Platform {
    DisplaySurface& surface;
    VideoOutput& video;
    Console& console;
    Keyboard& keyboard;
    MouseDriver& mouse;
    DosServices& dos;
    ResidentSystem& resident;
    TimeSource& clock;
    BreakKeys& break_keys;
};

class PlatformSet {
public:
    struct Settings {
        std::optional<std::string> font_dir;  // --font-dir
        bool mouse = true;                    // false: no mouse driver (--no-mouse)
        std::optional<TimeOfDay> clock;       // a fixed time of day (--clock); else the system's
        long lock_wait_ms = DosServices::kDefaultLockWaitMs;  // --lock-wait
    };

    PlatformSet(DisplaySurface& surface, VideoOutput& video, InputSource& input, const Settings& settings);
    PlatformSet(const PlatformSet&) = delete;
    PlatformSet& operator=(const PlatformSet&) = delete;

    Platform services();

    DisplaySurface& surface;
    VideoOutput& video;
    Console console;
    Keyboard keyboard;
    MouseDriver mouse;
    DosServices dos;
    ResidentSystem resident;
    SystemClock system_clock;
    FixedClock fixed_clock;  // set: the clock a test moves on
    BreakKeys break_keys;

private:
    TimeSource& clock_;
};

}  // namespace fonedit
