// The command line of fonedit: options that configure the stand-ins for
// the resident system, the display, the keyboard and the clock. The editor
// itself takes no arguments.
#pragma once

#include <optional>
#include <string>

#include "platform/time_source.h"

namespace fonedit {

struct Options {
    enum Display { kSdl, kHeadless };

    std::optional<std::string> font_dir;
    Display display = kSdl;
    int scale = 0;  // screen pixels per pixel; 0 = the largest that fits
    bool no_mouse = false;
    std::optional<std::string> keys_file;
    std::optional<std::string> screenshot;
    std::optional<TimeOfDay> clock;
    int lock_wait_seconds = 30;  // for another program's lock on a library
    bool help = false;
    bool version = false;
};

// Either the options or a one-line message naming the problem ("unknown
// option '--x' (see fonedit --help)"); the caller prints it after the
// program's name to standard error and exits with status 2.
struct ParseResult {
    std::optional<Options> options;
    std::string error;

    bool ok() const { return options.has_value(); }
};

ParseResult parse_command_line(int argc, char** argv);

// The usage with the key-script format, for --help.
std::string usage_text();

// "fonedit <version>", for --version.
std::string version_text();

}  // namespace fonedit
