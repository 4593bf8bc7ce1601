// Key scripts: the headless input of tests and of other programs that
// drive the editor. One event a line: key, text, mouse, shot.
#pragma once

#include <cstdint>
#include <deque>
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

// Parses a whole script (UTF-8). false with *error on the first bad line.
bool parse_key_script(const std::string& text, std::vector<ScriptEvent>* events, ScriptError* error);

// The script as an input source. The surface is what `shot` lines save.
class ScriptInput : public InputSource {
public:
    explicit ScriptInput(const DisplaySurface* surface) : surface_(surface) {}

    void append(const std::vector<ScriptEvent>& events);
    // Convenience for tests: parse and append; throws std::invalid_argument on error.
    void append_script(const std::string& text);
    bool empty() const { return events_.empty(); }
    // Shots that could not be written, as messages.
    const std::vector<std::string>& shot_errors() const { return shot_errors_; }

    bool key_waiting() override;
    KeyCode read_key() override;
    uint8_t shift_flags() override { return shift_; }
    void poll_mouse(MouseState& mouse) override;

private:
    void run_shots();
    bool mouse_line_at_head();
    void apply_mouse_line(MouseState& mouse);

    const DisplaySurface* surface_;
    std::deque<ScriptEvent> events_;
    std::vector<std::string> shot_errors_;
    uint8_t shift_ = 0;
    void take_lines_before_key();
    void take_shot(const ScriptEvent& shot);

    MouseState* last_mouse_ = nullptr;
    long idle_polls_ = 0;
    // Mouse lines taken by key reads before any poll named a mouse state:
    // the last of them is handed to the first poll.
    bool unsynced_mouse_ = false;
    ScriptEvent last_unsynced_mouse_;
    // A key wait found a mouse line at the head and no poll came since.
    bool waited_on_mouse_line_ = false;
};

}  // namespace fonedit
