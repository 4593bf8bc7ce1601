// A fresh headless program for a test: the headless platform on a font
// directory, keys from a script, the clock fixed at 12:34:56.
#pragma once

#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "support/files.h"
#include "support/program_probe.h"

namespace fonedit::testing {

// The seven library files in the order of the font table.
inline constexpr const char* kLibraryFiles[kFontCount] = {"CHS16.FON", "ASC12x24.FON", "CHA24.FON", "CHS24.FON",
                                                          "CHK24.FON", "CHH24.FON",    "CHF24.FON"};

struct TestRig {
    HeadlessPlatform platform;
    // The services a test reaches most.
    DisplaySurface& surface = platform.surface;
    ScriptInput& input = platform.script;
    DosServices& dos = platform.set.dos;
    ResidentSystem& resident = platform.set.resident;
    FixedClock& clock = platform.set.fixed_clock;
    BreakKeys& break_keys = platform.set.break_keys;
    Program program;

    explicit TestRig(const std::string& font_dir, bool with_mouse = true);

    ProgramProbe probe() { return ProgramProbe(program); }

    // Queue script lines ("key Enter\nkey Space\n").
    void keys(const std::string& script) { input.append_script(script); }
    uint8_t pixel(int x, int y) const { return surface.pixel(x, y); }
};

}  // namespace fonedit::testing
