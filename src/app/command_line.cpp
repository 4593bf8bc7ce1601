/*
 * Turns the program's arguments into an Options value or a single error line. parse_command_line
 * goes from left to right, splits each argument at its first equals sign, then sets a switch found
 * by flag_of or passes the value to apply_value, which checks it with the small parsers above it.
 * The first problem ends the parse and returns no options, so a caller does not see a half-filled
 * set. A repeated option overwrites the earlier value. Asking for help only sets a flag, so a bad
 * option after it is still an error.
 */
#include "app/command_line.h"

#include <cctype>
#include <vector>

namespace fonedit {

namespace {

// The check and the error message both use this constant, but usage_text spells out 16 by hand and
// has to be changed with it.
constexpr int kMaxScale = 16;
// 24 x 60 x 60. It has five digits, which the length limit in parse_seconds relies on.
constexpr int kMaxLockWaitSeconds = 86400;

// The result is never empty, which matters because apply_value uses an empty string to mean
// success.
std::string problem(const std::string& text) { return text + " (see fonedit --help)"; }

bool all_digits(const std::string& text) {
    // Refusing empty text here, and signs and blanks below, means std::stoi is never given
    // something it cannot convert.
    if (text.empty()) return false;
    for (char c : text) {
        // isdigit is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A whole number from 1 to kMaxScale.
std::optional<int> parse_scale(const std::string& text) {
    // The length limit keeps std::stoi from overflowing and throwing. Leading zeros count towards
    // it: "016" is 16, "0016" is refused.
    if (!all_digits(text) || text.size() > 3) return std::nullopt;
    const int value = std::stoi(text);
    // Zero is refused because Options uses it for the automatic scale; leaving the option out is
    // how to get that.
    if (value < 1 || value > kMaxScale) return std::nullopt;
    return value;
}

// Whole seconds from 0 to a day.
std::optional<int> parse_seconds(const std::string& text) {
    // Five digits reach at most 99999, which fits an int. No lower check is needed, since a minus
    // sign is not a digit and 0 is allowed.
    if (!all_digits(text) || text.size() > 5) return std::nullopt;
    const int value = std::stoi(text);
    if (value > kMaxLockWaitSeconds) return std::nullopt;
    return value;
}

// HH:MM:SS, one or two digits a field, 00:00:00 to 23:59:59.
std::optional<TimeOfDay> parse_time(const std::string& text) {
    std::vector<int> fields;
    std::size_t start = 0;
    // Each pass takes the text up to the next colon, and the last field runs to the end. "7:05:09"
    // gives 7, 5 and 9; "12:34:" leaves an empty third field, which all_digits refuses.
    for (;;) {
        const std::size_t colon = text.find(':', start);
        const std::string field = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!all_digits(field) || field.size() > 2) return std::nullopt;
        fields.push_back(std::stoi(field));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // The count is tested first, so the indexing after it happens only when there are three
    // fields. "1:2:3:4" fails on the count and "23:59:60" on its seconds.
    if (fields.size() != 3 || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
    return TimeOfDay{fields[0], fields[1], fields[2]};
}

// Applies one option that takes a value; an empty string on success.
std::string apply_value(Options& options, const std::string& name, const std::string& value) {
    if (name == "--font-dir") {
        // An empty value gets this far from "--font-dir=" or an empty next argument. Whether the
        // directory exists is not looked at here.
        if (value.empty()) return problem("--font-dir needs a directory");
        options.font_dir = value;
    } else if (name == "--display") {
        // The comparison is exact, so "SDL" is refused.
        if (value == "sdl") {
            options.display = Options::kSdl;
        } else if (value == "headless") {
            options.display = Options::kHeadless;
        } else {
            return problem("bad display '" + value + "' for --display: use sdl or headless");
        }
    } else if (name == "--scale") {
        const std::optional<int> scale = parse_scale(value);
        // The option is stored only after the value has passed, and the message quotes the text as
        // it was typed.
        if (!scale) return problem("bad number '" + value + "' for --scale: use 1 to " + std::to_string(kMaxScale));
        options.scale = *scale;
    } else if (name == "--keys") {
        if (value.empty()) return problem("--keys needs a file");
        options.keys_file = value;
    } else if (name == "--screenshot") {
        if (value.empty()) return problem("--screenshot needs a file");
        options.screenshot = value;
    } else if (name == "--clock") {
        const std::optional<TimeOfDay> time = parse_time(value);
        if (!time) return problem("bad time '" + value + "' for --clock: use HH:MM:SS");
        options.clock = time;
    } else if (name == "--lock-wait") {
        const std::optional<int> seconds = parse_seconds(value);
        // This tests whether there is a value, not the number itself, so 0 seconds is accepted.
        if (!seconds)
            return problem("bad number '" + value + "' for --lock-wait: use 0 to " + std::to_string(kMaxLockWaitSeconds) +
                           " seconds");
        options.lock_wait_seconds = *seconds;
    }
    return {};
}

// Has to list the same names as apply_value: a name listed here without a branch there would be
// accepted and do nothing, and one with a branch but not listed here would be reported as unknown.
bool takes_value(const std::string& name) {
    return name == "--font-dir" || name == "--display" || name == "--scale" || name == "--keys" ||
           name == "--screenshot" || name == "--clock" || name == "--lock-wait";
}

// Points into the caller's options, so the result is good only while that object lives. Null means
// the name is not a switch, and the caller then tries it as an option with a value.
bool* flag_of(Options& options, const std::string& name) {
    if (name == "--no-mouse") return &options.no_mouse;
    if (name == "--help") return &options.help;
    if (name == "--version") return &options.version;
    return nullptr;
}

}  // namespace

ParseResult parse_command_line(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Plain words, single-dash arguments, an empty argument and a bare "--" all end here.
        if (argument.compare(0, 2, "--") != 0 || argument == "--") {
            return {std::nullopt, problem("unexpected argument '" + argument + "'")};
        }
        // Only the first equals sign splits, so "--keys=a=b" names the file "a=b". Without one,
        // substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool inline_value = equals != std::string::npos;

        if (bool* flag = flag_of(options, name)) {
            // Even "--no-mouse=" with nothing after the sign is refused.
            if (inline_value) return {std::nullopt, problem("option " + name + " takes no value")};
            *flag = true;
            continue;
        }
        // Checked before a value is looked for, so a mistyped name is reported as unknown and not
        // as missing its value.
        if (!takes_value(name)) return {std::nullopt, problem("unknown option '" + name + "'")};

        std::string value;
        if (inline_value) {
            // For "--clock=" this is an empty string, which is left to apply_value to judge.
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc && std::string(argv[i + 1]).compare(0, 2, "--") != 0) {
            // Moving i on consumes the value; otherwise the next pass would refuse it as an
            // unexpected argument. Only a double dash marks an option, so "--scale -1" takes "-1"
            // and fails as a bad number.
            value = argv[++i];  // a following option is not taken as a value; --opt=--x is
        } else {
            return {std::nullopt, problem("missing value for " + name)};
        }
        const std::string error = apply_value(options, name, value);
        if (!error.empty()) return {std::nullopt, error};
    }
    return {options, {}};
}

// The macro has to be a string literal, since it is joined to the text before it by the compiler.
std::string version_text() { return "fonedit " FONEDIT_VERSION; }

std::string usage_text() {
    // Written by hand, apart from the version at its end: a new option, a changed limit or a new
    // default such as the 30 seconds in Options must be repeated here.
    return "Usage: fonedit [--font-dir DIR] [--display sdl|headless] [--scale N] [--no-mouse]\n"
           "               [--keys FILE] [--screenshot FILE.png] [--clock HH:MM:SS] [--lock-wait SECONDS]\n"
           "               [--help] [--version]\n"
           "\n"
           "Edits the bitmap font libraries (CHS16.FON, ASC12x24.FON, CH?24.FON) of the\n"
           "resident Chinese system.\n"
           "\n"
           "  --font-dir DIR         the font directory (else FONTDIR= in NUVA.DEF here)\n"
           "  --display sdl|headless a window (default), or none with input from --keys\n"
           "  --scale N              screen pixels per pixel, 1 to 16 (default: largest that fits)\n"
           "  --no-mouse             run as if no mouse driver were loaded\n"
           "  --keys FILE            read keys and mouse events from a key script\n"
           "  --screenshot FILE.png  write the screen to FILE.png when the run ends\n"
           "  --clock HH:MM:SS       fix the time of day the editor shows\n"
           "  --lock-wait SECONDS    how long to wait for another program's lock on a\n"
           "                         library before a save or the start-up gives up\n"
           "                         (default 30; Esc gives a save up sooner)\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "\n"
           "Every key of the editor and the font list, the colours of the grid, what\n"
           "each dialog expects and how to reach any glyph: docs/KEYS.md.\n"
           "\n"
           "Key scripts: UTF-8 text, one event a line; blank lines and lines starting\n"
           "with # are skipped. A regular file or a FIFO, read as it is used; lines of\n"
           "at most 65536 bytes.\n"
           "\n"
           "  key NAME           one key: Esc Enter Space Backspace Tab Up Down Left Right\n"
           "                     Home End PgUp PgDn Ins Del Ctrl-PgUp Ctrl-PgDn F1..F10\n"
           "                     Shift-F1..Shift-F10 KP2 KP4 KP6 KP8 (NumLock on) Ctrl-Break\n"
           "                     Ctrl-A..Ctrl-Z, or one printable ASCII character (key y,\n"
           "                     key A, key 5)\n"
           "  key Shift+NAME     the same key read with the left-Shift flag set\n"
           "  key 0xHHHH         the raw BIOS key code HHHH\n"
           "  text STRING        each character in turn: ASCII as its key, a GB2312\n"
           "                     character as its two byte keys\n"
           "  mouse X Y BUTTONS  the mouse at pixel (X, Y) with BUTTONS none, left, right,\n"
           "                     both or middle, from the next poll on\n"
           "  shot FILE.png      write the screen as it is now\n"
           "  # comment          skipped\n"
           "\n"
           "When the script runs out while the program waits for input, the run ends\n"
           "with exit status 3. A bad option or key script: exit status 2 (a FIFO that\n"
           "turns bad: at that line, after the end-of-program restorations).\n"
           "SIGTERM, SIGHUP and SIGQUIT end the run as its end does, with exit status\n"
           "128 + the signal; a modified glyph not saved is kept in a file that\n"
           "fonlib import takes back, named on standard error.\n"
           "\n" +
           version_text() + "\n";
}

}  // namespace fonedit
