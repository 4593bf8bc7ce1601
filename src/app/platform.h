// The services the program stands on, gathered so that a test can give a
// fresh program its own headless set.
#pragma once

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

}  // namespace fonedit
