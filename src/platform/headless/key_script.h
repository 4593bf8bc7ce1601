// Key scripts: the headless input of tests and of other programs that
// drive the editor. One event a line: key, text, mouse, shot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/input_source.h"
#include "platform/key_codes.h"
#include "platform/mouse_driver.h"

namespace fonedit {

class DisplaySurface;

struct ScriptEvent {
    enum Type { kKey, kMouse, kShot };
    Type type = kKey;
    KeyCode key = 0;
    uint8_t shift = 0;         // keys::kLeftShift for "key Shift+NAME"
    int x = 0, y = 0;          // mouse
    uint16_t buttons = 0;      // MouseState::Button bits
    std::string path;          // shot
    int line = 0;              // line number in the script, from 1
};

struct ScriptError {
    int line = 0;
    std::string message;  // "line 4: unknown key name 'Foo'"
};

// The longest line a script may have, in bytes, without its line end. It
// bounds what one line can cost: a text line of this length is some 65,000 keys.
constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// One line of a script, checked and parsed.
struct ScriptLine {
    enum Kind { kSkipped, kEvent, kText };
    Kind kind = kSkipped;
    ScriptEvent event;  // kEvent
    std::string text;   // kText: characters that can all be typed (see type_character)
};

// Line `number` of a script, without its line end (and, on the first
// line, without a byte-order mark). false with *error when it is bad: too
// long, not valid UTF-8, or not an event.
bool parse_script_line(const std::string& line, int number, ScriptLine* out, ScriptError* error,
                       std::size_t max_line_bytes = kMaxScriptLineBytes);

// The message of a line longer than the limit.
ScriptError line_too_long(int number, std::size_t max_line_bytes);

// The keys that type the character at text[i]: ASCII as its key, a GB2312
// character as its two byte keys. length 0 when it cannot be typed.
struct TypedCharacter {
    std::size_t length = 0;
    KeyCode keys[2] = {0, 0};
    int key_count = 0;
};
TypedCharacter type_character(const std::string& text, std::size_t i);

// Parses a whole script (UTF-8). false with *error on the first bad line.
bool parse_key_script(const std::string& text, std::vector<ScriptEvent>* events, ScriptError* error,
                      std::size_t max_line_bytes = kMaxScriptLineBytes);

// Where a script's events come from one at a time (a file read as it is used).
class ScriptEventSource {
public:
    virtual ~ScriptEventSource() = default;
    // The next event; false at the end of the script. Throws ScriptBroken
    // on a bad line.
    virtual bool next(ScriptEvent* event) = 0;
    // Can next() answer without waiting for more of the script to come?
    virtual bool ready() { return true; }
};

// The script as an input source. The surface is what `shot` lines save.
class ScriptInput : public InputSource {
public:
    explicit ScriptInput(const DisplaySurface* surface) : surface_(surface) {}

    void append(const std::vector<ScriptEvent>& events);
    // Convenience for tests: parse and append; throws std::invalid_argument on error.
    void append_script(const std::string& text);
    // Events that come after the appended ones, taken as they are needed.
    void stream_from(std::unique_ptr<ScriptEventSource> source) { source_ = std::move(source); }
    // Nothing left (reads the next event of a stream to know).
    bool empty() { return head() == nullptr; }
    // Shots that could not be written, as messages.
    const std::vector<std::string>& shot_errors() const { return shot_errors_; }

    bool key_waiting() override;
    bool input_ready() override;
    KeyCode read_key() override;
    uint8_t shift_flags() override { return shift_; }
    void poll_mouse(MouseState& mouse) override;

private:
    // The event at the head of the script, nullptr when it has run out.
    const ScriptEvent* head();
    void pop() { events_.pop_front(); }
    bool head_is(ScriptEvent::Type type);
    void run_shots();
    void apply_mouse_line(MouseState& mouse);
    void take_lines_before_key();
    void keep_unsynced_mouse_line();
    void take_shot(const ScriptEvent& shot);

    const DisplaySurface* surface_;
    std::deque<ScriptEvent> events_;
    std::unique_ptr<ScriptEventSource> source_;
    std::vector<std::string> shot_errors_;
    uint8_t shift_ = 0;

    MouseState* last_mouse_ = nullptr;
    long idle_polls_ = 0;
    // Mouse lines taken by key reads before any poll named a mouse state:
    // the last of them, and the releases they made, are handed to the
    // first poll.
    bool unsynced_mouse_ = false;
    ScriptEvent last_unsynced_mouse_;
    int unsynced_releases_[2] = {0, 0};  // left, right
    // A key wait found a mouse line at the head and no poll came since.
    bool waited_on_mouse_line_ = false;
};

}  // namespace fonedit
