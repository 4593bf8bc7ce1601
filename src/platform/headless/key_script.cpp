#include "platform/headless/key_script.h"

namespace fonedit {

bool parse_key_script(const std::string&, std::vector<ScriptEvent>* events, ScriptError*) {
    events->clear();
    return true;
}

void ScriptInput::append(const std::vector<ScriptEvent>& events) { events_.insert(events_.end(), events.begin(), events.end()); }
void ScriptInput::append_script(const std::string&) {}
bool ScriptInput::key_waiting() { throw InputExhausted(); }
KeyCode ScriptInput::read_key() { throw InputExhausted(); }
void ScriptInput::poll_mouse(MouseState&) { throw InputExhausted(); }
void ScriptInput::run_shots() {}
bool ScriptInput::mouse_line_at_head() { return false; }
void ScriptInput::apply_mouse_line(MouseState&) {}

}  // namespace fonedit
