// A fresh headless program for a test: every platform service in memory
// or on a temporary directory, keys from a script.
#pragma once

#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_video.h"
#include "platform/headless/key_script.h"
#include "support/files.h"

namespace fonedit::testing {

// The seven library files in the order of the font table.
inline constexpr const char* kLibraryFiles[kFontCount] = {"CHS16.FON", "ASC12x24.FON", "CHA24.FON", "CHS24.FON",
                                                          "CHK24.FON", "CHH24.FON",    "CHF24.FON"};

struct TestRig {
    DisplaySurface surface;
    HeadlessVideo video;
    Console console{surface, video};
    ScriptInput input{&surface};
    Keyboard keyboard{input};
    MouseDriver mouse;
    DosServices dos;
    ResidentSystem resident;
    FixedClock clock{TimeOfDay{12, 34, 56}};
    BreakKeys break_keys;
    Program program;

    explicit TestRig(const std::string& font_dir, bool with_mouse = true);

    // Queue script lines ("key Enter\nkey Space\n").
    void keys(const std::string& script) { input.append_script(script); }
    uint8_t pixel(int x, int y) const { return surface.pixel(x, y); }
};

}  // namespace fonedit::testing
