#include "platform/headless/key_script.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/display_surface.h"
#include "platform/gb2312.h"
#include "platform/png_writer.h"
#include "platform/utf8_chars.h"

namespace fonedit {

namespace {

struct NamedKey {
    const char* name;
    KeyCode code;
};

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

// Keeps a held button with only keys behind it from spinning for ever.
constexpr long kMaxPollsWithKeyAtHead = 100000;

bool ascii_lower_equal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool starts_with_ignoring_case(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && ascii_lower_equal(text.substr(0, prefix.size()), prefix);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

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
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// "F1".."F10" with the given prefix ("F" or "Shift-F"): the number, or 0.
int function_key_number(const std::string& name, const std::string& prefix) {
    if (!starts_with_ignoring_case(name, prefix)) return 0;
    std::string digits = name.substr(prefix.size());
    if (digits == "1" || digits == "2" || digits == "3" || digits == "4" || digits == "5" || digits == "6" ||
        digits == "7" || digits == "8" || digits == "9" || digits == "10")
        return std::atoi(digits.c_str());
    return 0;
}

std::optional<KeyCode> raw_key_code(const std::string& name) {
    if (name.size() < 3 || name.size() > 6 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return std::nullopt;
    KeyCode code = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        char c = name[i];
        int digit = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        code = static_cast<KeyCode>(code << 4 | digit);
    }
    return code;
}

std::optional<KeyCode> key_code_of_name(const std::string& name) {
    if (name.size() == 1) {
        KeyCode code = ascii_key_code(name[0]);
        if (code != 0) return code;
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys)
        if (ascii_lower_equal(name, key.name)) return key.code;
    if (int n = function_key_number(name, "Shift-F")) return keys::shift_function_key(n);
    if (int n = function_key_number(name, "F")) return keys::function_key(n);
    if (starts_with_ignoring_case(name, "0x")) return raw_key_code(name);
    return std::nullopt;
}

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
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

class LineParser {
public:
    LineParser(int line, std::vector<ScriptEvent>* events) : line_(line), events_(events) {}

    // false with message() on a bad line.
    bool parse(const std::string& line);
    const std::string& message() const { return message_; }

private:
    bool fail(const std::string& what) {
        message_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }
    ScriptEvent event(ScriptEvent::Type type) const {
        ScriptEvent e;
        e.type = type;
        e.line = line_;
        return e;
    }
    void add_key(KeyCode code, uint8_t shift = 0) {
        ScriptEvent e = event(ScriptEvent::kKey);
        e.key = code;
        e.shift = shift;
        events_->push_back(e);
    }
    bool parse_key(const std::string& argument);
    bool parse_text(const std::string& text);
    bool parse_mouse(const std::string& arguments);
    bool parse_shot(const std::string& path);

    int line_;
    std::vector<ScriptEvent>* events_;
    std::string message_;
};

bool LineParser::parse(const std::string& line) {
    std::size_t start = 0;
    while (start < line.size() && is_blank(line[start])) ++start;
    std::size_t word_end = start;
    while (word_end < line.size() && !is_blank(line[word_end])) ++word_end;
    std::string word = line.substr(start, word_end - start);
    // Text keeps its spaces: it starts one blank after the word.
    std::string rest = word_end < line.size() ? line.substr(word_end + 1) : std::string();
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
    if (name.size() > 6 && starts_with_ignoring_case(name, "Shift+")) {
        shift = keys::kLeftShift;
        name = name.substr(6);
    }
    std::optional<KeyCode> code = key_code_of_name(name);
    if (!code) {
        if (starts_with_ignoring_case(name, "0x")) return fail("bad key code '" + name + "' (0x and 1-4 hex digits)");
        return fail("unknown key name '" + name + "'");
    }
    add_key(*code, shift);
    return true;
}

bool LineParser::parse_text(const std::string& text) {
    if (text.empty()) return fail("text: nothing to type");
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) return fail("text: not valid UTF-8");
        std::string character = text.substr(i, length);
        i += length;
        if (length == 1) {
            KeyCode code = ascii_key_code(character[0]);
            if (code == 0) return fail("text: a control character cannot be typed (use key)");
            add_key(code);
            continue;
        }
        std::optional<std::string> gb = utf8_to_gb2312(character);
        if (!gb || gb->size() != 2) return fail("text: '" + character + "' has no GB2312 form");
        for (char byte : *gb) add_key(static_cast<KeyCode>(static_cast<unsigned char>(byte)));
    }
    return true;
}

bool LineParser::parse_mouse(const std::string& arguments) {
    std::vector<std::string> words = split_words(arguments);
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
    events_->push_back(e);
    return true;
}

bool LineParser::parse_shot(const std::string& path) {
    if (path.empty()) return fail("shot: missing file name");
    ScriptEvent e = event(ScriptEvent::kShot);
    e.path = path;
    events_->push_back(e);
    return true;
}

}  // namespace

bool parse_key_script(const std::string& text, std::vector<ScriptEvent>* events, ScriptError* error) {
    std::vector<ScriptEvent> parsed;
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a byte-order mark some editors write
    for (int line_number = 1; pos < text.size(); ++line_number) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        LineParser parser(line_number, &parsed);
        if (!parser.parse(line)) {
            if (error) *error = ScriptError{line_number, parser.message()};
            return false;
        }
    }
    *events = std::move(parsed);
    return true;
}

void ScriptInput::append(const std::vector<ScriptEvent>& events) {
    events_.insert(events_.end(), events.begin(), events.end());
}

void ScriptInput::append_script(const std::string& text) {
    std::vector<ScriptEvent> events;
    ScriptError error;
    if (!parse_key_script(text, &events, &error)) throw std::invalid_argument(error.message);
    append(events);
}

void ScriptInput::take_shot(const ScriptEvent& shot) {
    std::string why = "no screen";
    if (surface_ && write_screenshot(*surface_, shot.path, &why)) return;
    shot_errors_.push_back("line " + std::to_string(shot.line) + ": cannot write " + shot.path + ": " + why);
}

void ScriptInput::run_shots() {
    while (!events_.empty() && events_.front().type == ScriptEvent::kShot) {
        ScriptEvent shot = events_.front();
        events_.pop_front();
        take_shot(shot);
    }
}

bool ScriptInput::mouse_line_at_head() {
    return !events_.empty() && events_.front().type == ScriptEvent::kMouse;
}

void ScriptInput::apply_mouse_line(MouseState& mouse) {
    const ScriptEvent& line = events_.front();
    mouse.update(line.x, line.y, line.buttons);
    events_.pop_front();
}

void ScriptInput::take_lines_before_key() {
    for (run_shots(); mouse_line_at_head(); run_shots()) {
        if (last_mouse_) {
            apply_mouse_line(*last_mouse_);
        } else {
            last_unsynced_mouse_ = events_.front();
            unsynced_mouse_ = true;
            events_.pop_front();
        }
    }
}

bool ScriptInput::key_waiting() {
    run_shots();
    if (mouse_line_at_head()) {
        // Two waits in a row on a mouse line with no poll between them: no
        // one is polling the mouse (no driver, or a loop that only reads
        // keys), so the line would block the keys behind it for ever.
        if (!waited_on_mouse_line_) {
            waited_on_mouse_line_ = true;
            return false;
        }
        take_lines_before_key();
    }
    waited_on_mouse_line_ = false;
    if (events_.empty()) throw InputExhausted();
    return events_.front().type == ScriptEvent::kKey;
}

KeyCode ScriptInput::read_key() {
    waited_on_mouse_line_ = false;
    take_lines_before_key();
    if (events_.empty()) throw InputExhausted();
    const ScriptEvent key = events_.front();
    events_.pop_front();
    shift_ = key.shift;
    idle_polls_ = 0;
    return key.key;
}

void ScriptInput::poll_mouse(MouseState& mouse) {
    last_mouse_ = &mouse;
    waited_on_mouse_line_ = false;
    run_shots();
    if (unsynced_mouse_) {
        mouse.update(last_unsynced_mouse_.x, last_unsynced_mouse_.y, last_unsynced_mouse_.buttons);
        unsynced_mouse_ = false;
    }
    if (events_.empty()) throw InputExhausted();
    if (mouse_line_at_head()) {
        apply_mouse_line(mouse);
        idle_polls_ = 0;
        return;
    }
    if (mouse.buttons() == 0) {
        idle_polls_ = 0;
    } else if (++idle_polls_ >= kMaxPollsWithKeyAtHead) {
        throw InputExhausted();
    }
}

}  // namespace fonedit
