// The key-script language: each line checked and parsed into its event.
#include "platform/headless/key_script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "format/ascii.h"
#include "format/gb2312.h"
#include "format/utf8.h"

namespace fonedit {

namespace {

struct NamedKey {
    const char* name;
    KeyCode code;
};

// Compared whole and without regard to case, before key_code_of_name tries the patterned names
// (Ctrl- with a letter, function keys, 0x codes).
constexpr NamedKey kNamedKeys[] = {
    {"Esc", keys::kEsc},
    {"Enter", keys::kEnter},
    {"Space", keys::kSpace},
    {"Backspace", keys::kBackspace},
    {"Tab", keys::kTab},
    {"Up", keys::kUp},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Right", keys::kRight},
    {"Home", keys::kHome},
    {"End", keys::kEnd},
    {"PgUp", keys::kPgUp},
    {"PgDn", keys::kPgDn},
    {"Ins", keys::kIns},
    {"Del", keys::kDel},
    {"Ctrl-PgUp", keys::kCtrlPgUp},
    {"Ctrl-PgDn", keys::kCtrlPgDn},
    {"KP2", keys::kKeypad2},
    {"KP4", keys::kKeypad4},
    {"KP6", keys::kKeypad6},
    {"KP8", keys::kKeypad8},
    {"Ctrl-Break", keys::kCtrlBreak},
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A string of nothing but blanks comes back empty, which is what the callers test for.
std::string trim(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && is_blank(s[begin])) ++begin;
    while (end > begin && is_blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !is_blank(s[i])) ++i;
        // Trailing blanks leave start at the end of the string; they must not add an empty word,
        // because parse_mouse counts the words.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// "F1".."F10" with the given prefix ("F" or "Shift-F"): the number, or 0.
int function_key_number(const std::string& name, const std::string& prefix) {
    if (!starts_with_ignoring_case(name, prefix)) return 0;
    std::string digits = name.substr(prefix.size());
    // The accepted numbers are spelled out, so "F01", "F11" and "F1x" all give 0, which callers
    // take as no match.
    if (digits == "1" || digits == "2" || digits == "3" || digits == "4" || digits == "5" || digits == "6" ||
        digits == "7" || digits == "8" || digits == "9" || digits == "10")
        return std::atoi(digits.c_str());
    return 0;
}

std::optional<KeyCode> raw_key_code(const std::string& name) {
    // Three to six characters means one to four hex digits after the 0x.
    if (name.size() < 3 || name.size() > 6 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return std::nullopt;
    KeyCode code = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        const int digit = hex_digit(name[i]);
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "0x1C0D" goes through 0x1, 0x1C and
        // 0x1C0 to 0x1C0D.
        code = static_cast<KeyCode>(code << 4 | digit);
    }
    return code;
}

// Tries the forms in turn. A single character stands for itself and never reaches the table;
// longer names go through the table, Ctrl- with one letter, the function keys and last the raw
// code. A zero from one of the helpers means no match, but a raw code may itself be zero, hence
// the optional result.
std::optional<KeyCode> key_code_of_name(const std::string& name) {
    if (name.size() == 1) {
        KeyCode code = ascii_key_code(name[0]);
        if (code != 0) return code;
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys)
        if (equal_ignoring_case(name, key.name)) return key.code;
    if (name.size() == 6 && starts_with_ignoring_case(name, "Ctrl-"))
        if (KeyCode code = ctrl_letter_key_code(name[5])) return code;
    if (int n = function_key_number(name, "Shift-F")) return keys::shift_function_key(n);
    if (int n = function_key_number(name, "F")) return keys::function_key(n);
    if (starts_with_ignoring_case(name, "0x")) return raw_key_code(name);
    return std::nullopt;
}

// The optional keeps "none", a valid state of 0, apart from an unknown word. Unlike key names,
// these must be in lower case.
std::optional<uint16_t> buttons_of_name(const std::string& name) {
    if (name == "none") return 0;
    if (name == "left") return MouseState::kLeft;
    if (name == "right") return MouseState::kRight;
    if (name == "both") return MouseState::kLeft | MouseState::kRight;
    if (name == "middle") return MouseState::kMiddle;
    return std::nullopt;
}

// A coordinate as the driver's 16-bit words carry it.
std::optional<int> coordinate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise make a good number
    // look bad.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // Stopping before the end refuses "12a", and also "-", where no digits are read and end stays
    // at the start. -32768 passes and 32768 does not.
    if (*end != '\0' || errno == ERANGE || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

// A message quotes pieces of the line: its control characters are shown
// as \xNN, so that none reaches a terminal and a NUL does not cut it short.
std::string visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        // Unsigned, so that the bytes of UTF-8 characters, all 0x80 or more, do not turn negative
        // and get escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        // Room for four characters and the closing NUL, as in \x1B.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}

// The event word of a line and what follows it. Text keeps its spaces:
// the rest starts one blank after the word.
struct EventWords {
    std::string word, rest;
};

// Only one blank is taken off after the word, so "text" followed by two blanks and "hi" types a
// space first. A line that ends with its word has an empty rest.
EventWords event_words(const std::string& line) {
    std::size_t start = 0;
    while (start < line.size() && is_blank(line[start])) ++start;
    std::size_t word_end = start;
    while (word_end < line.size() && !is_blank(line[word_end])) ++word_end;
    return {line.substr(start, word_end - start), word_end < line.size() ? line.substr(word_end + 1) : std::string()};
}

// Parses one line that is neither blank nor a comment. The result goes to *out, which the caller
// owns, only when the line is good; otherwise message() tells what is wrong. fail() returns false
// and found() true, so that each parser can end by returning one of them.
class LineParser {
public:
    LineParser(int line, ScriptLine* out) : line_(line), out_(out) {}

    // false with message() on a bad line.
    bool parse(const std::string& line);
    const std::string& message() const { return message_; }

private:
    bool fail(const std::string& what) {
        message_ = "line " + std::to_string(line_) + ": " + visible(what);
        return false;
    }
    ScriptEvent event(ScriptEvent::Type type) const {
        ScriptEvent e;
        e.type = type;
        e.line = line_;
        return e;
    }
    bool found(const ScriptEvent& e) {
        out_->kind = ScriptLine::kEvent;
        out_->event = e;
        return true;
    }
    bool parse_key(const std::string& argument);
    bool parse_text(const std::string& text);
    bool parse_mouse(const std::string& arguments);
    bool parse_shot(const std::string& path);

    int line_;
    ScriptLine* out_;
    std::string message_;
};

// The argument of key and shot is trimmed, but that of text goes on as written, since its blanks,
// trailing ones included, are to be typed. Event words must be in lower case.
bool LineParser::parse(const std::string& line) {
    const auto [word, rest] = event_words(line);
    if (word == "key") return parse_key(trim(rest));
    if (word == "text") return parse_text(rest);
    if (word == "mouse") return parse_mouse(rest);
    if (word == "shot") return parse_shot(trim(rest));
    return fail("unknown event '" + word + "' (key, text, mouse or shot)");
}

bool LineParser::parse_key(const std::string& argument) {
    if (argument.empty()) return fail("key: missing key name");
    uint8_t shift = 0;
    std::string name = argument;
    // The length test keeps a bare "Shift+" from becoming an empty name; it is reported as an
    // unknown key instead. "Shift+F3" gives the code of F3 with the shift state set, while
    // "Shift-F3" is a name with a code of its own and leaves the state at 0.
    if (name.size() > 6 && starts_with_ignoring_case(name, "Shift+")) {
        shift = keys::kLeftShift;
        name = name.substr(6);
    }
    std::optional<KeyCode> code = key_code_of_name(name);
    if (!code) {
        if (starts_with_ignoring_case(name, "0x")) return fail("bad key code '" + name + "' (0x and 1-4 hex digits)");
        return fail("unknown key name '" + name + "'");
    }
    ScriptEvent e = event(ScriptEvent::kKey);
    e.key = *code;
    e.shift = shift;
    return found(e);
}

// The whole text is checked here; its keys are made as they are used.
bool LineParser::parse_text(const std::string& text) {
    if (text.empty()) return fail("text: nothing to type");
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) return fail("text: not valid UTF-8");
        // The same function makes the keys later, so a text accepted here cannot fail when it is
        // typed.
        const TypedCharacter typed = type_character(text, i);
        if (typed.length == 0) {
            if (length == 1) return fail("text: a control character cannot be typed (use key)");
            return fail("text: '" + text.substr(i, length) + "' has no GB2312 form");
        }
        i += length;
    }
    out_->kind = ScriptLine::kText;
    out_->text = text;
    // A pattern for the events of this text: type and line number are set, and parse_key_script
    // fills in the key on a copy for each key typed.
    out_->event = event(ScriptEvent::kKey);
    return true;
}

bool LineParser::parse_mouse(const std::string& arguments) {
    std::vector<std::string> words = split_words(arguments);
    // Checked first, as the words are then read by index.
    if (words.size() != 3) return fail("mouse: expected X Y BUTTONS");
    std::optional<int> x = coordinate(words[0]);
    std::optional<int> y = coordinate(words[1]);
    if (!x) return fail("mouse: bad x '" + words[0] + "'");
    if (!y) return fail("mouse: bad y '" + words[1] + "'");
    std::optional<uint16_t> buttons = buttons_of_name(words[2]);
    if (!buttons) return fail("mouse: unknown buttons '" + words[2] + "' (none, left, right, both or middle)");
    ScriptEvent e = event(ScriptEvent::kMouse);
    e.x = *x;
    e.y = *y;
    e.buttons = *buttons;
    return found(e);
}

bool LineParser::parse_shot(const std::string& path) {
    if (path.empty()) return fail("shot: missing file name");
    ScriptEvent e = event(ScriptEvent::kShot);
    // The name may contain blanks inside it; nothing is opened or checked here.
    e.path = path;
    return found(e);
}

}  // namespace

// Turns the character starting at byte i into the keys that type it: one for ASCII, two for a
// character with a GB2312 form. The length is stored last, once the keys are in place, and
// parse_text reads a zero length as a character that cannot be typed.
TypedCharacter type_character(const std::string& text, std::size_t i) {
    TypedCharacter typed;
    const std::size_t length = utf8_sequence_length(text, i);
    if (length == 0) return typed;
    if (length == 1) {
        const KeyCode code = ascii_key_code(text[i]);
        if (code == 0) return typed;
        typed.keys[0] = code;
        typed.key_count = 1;
    } else {
        const std::optional<std::string> gb = utf8_to_gb2312(text.substr(i, length));
        if (!gb || gb->size() != 2) return typed;
        // One key for each GB2312 byte: U+4E2D is 0xD6 0xD0 and becomes the keys 0xD6 and 0xD0.
        // Without the cast to unsigned char, such bytes would be sign-extended where char is
        // signed.
        for (int k = 0; k < 2; ++k) typed.keys[k] = static_cast<KeyCode>(static_cast<unsigned char>((*gb)[k]));
        typed.key_count = 2;
    }
    typed.length = length;
    return typed;
}

ScriptError line_too_long(int number, std::size_t max_line_bytes) {
    return ScriptError{number, "line " + std::to_string(number) + ": longer than " + std::to_string(max_line_bytes) +
                                   " bytes"};
}

// Returns true for blank lines and comments too, leaving *out freshly reset, so the caller must
// look at its kind before using it. The error pointer may be null.
bool parse_script_line(const std::string& line, int number, ScriptLine* out, ScriptError* error,
                       std::size_t max_line_bytes) {
    auto bad = [&](const ScriptError& e) {
        if (error) *error = e;
        return false;
    };
    *out = ScriptLine{};
    // Comes before the scans of the line, so that an overlong one costs no more work; a line of
    // exactly the limit passes.
    if (line.size() > max_line_bytes) return bad(line_too_long(number, max_line_bytes));
    if (!valid_utf8(line)) {
        // A text line keeps the message it always had.
        const std::string what = event_words(line).word == "text" ? "text: not valid UTF-8" : "not valid UTF-8";
        return bad(ScriptError{number, "line " + std::to_string(number) + ": " + what});
    }
    // The trimmed copy only decides whether there is anything to parse. The parser gets the line
    // itself, or a text would lose its trailing blanks.
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#') return true;
    LineParser parser(number, out);
    if (!parser.parse(line)) return bad(ScriptError{number, parser.message()});
    return true;
}

// Splits the text as the streaming reader does: a byte-order mark at the
// start is dropped, lines end at \n, and a \r before it goes too.
bool parse_key_script(const std::string& text, std::vector<ScriptEvent>* events, ScriptError* error,
                      std::size_t max_line_bytes) {
    // Gathered apart and moved to *events at the end, so a bad line leaves the caller's events as
    // they were.
    std::vector<ScriptEvent> parsed;
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a byte-order mark some editors write
    ScriptLine line;
    // A closing \n adds no empty line. In "key a\nkey b" the first line ends at 5 and pos becomes
    // 6; the second ends at 11, the size, and pos becomes 12, which ends the loop.
    for (int line_number = 1; pos < text.size(); ++line_number) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string content = text.substr(pos, end - pos);
        pos = end + 1;
        if (!content.empty() && content.back() == '\r') content.pop_back();
        if (!parse_script_line(content, line_number, &line, error, max_line_bytes)) return false;
        if (line.kind == ScriptLine::kEvent) parsed.push_back(line.event);
        if (line.kind != ScriptLine::kText) continue;
        // Spreads a text line into key events that share its line number: "a" followed by U+4E2D
        // gives three. The step is never zero, because parse_text has already refused what cannot
        // be typed.
        for (std::size_t i = 0; i < line.text.size();) {
            const TypedCharacter typed = type_character(line.text, i);
            for (int k = 0; k < typed.key_count; ++k) {
                ScriptEvent key = line.event;
                key.key = typed.keys[k];
                parsed.push_back(key);
            }
            i += typed.length;
        }
    }
    *events = std::move(parsed);
    return true;
}

}  // namespace fonedit
