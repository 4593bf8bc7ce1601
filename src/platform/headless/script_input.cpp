// The key script as the program's input: keys, mouse lines and shots in
// the order the script gives them, each taken when a request finds it at
// the head.
#include <stdexcept>

#include "platform/display_surface.h"
#include "platform/headless/key_script.h"
#include "platform/screenshot.h"

namespace fonedit {

namespace {

// Keeps a held button with only keys behind it from spinning for ever.
constexpr long kMaxPollsWithKeyAtHead = 100000;

}  // namespace

void ScriptInput::append(const std::vector<ScriptEvent>& events) {
    events_.insert(events_.end(), events.begin(), events.end());
}

void ScriptInput::append_script(const std::string& text) {
    std::vector<ScriptEvent> events;
    ScriptError error;
    if (!parse_key_script(text, &events, &error)) throw std::invalid_argument(error.message);
    append(events);
}

// A stream gives one event at a time, so only the head is ever held.
const ScriptEvent* ScriptInput::head() {
    if (events_.empty() && source_) {
        ScriptEvent next;
        if (source_->next(&next)) {
            events_.push_back(std::move(next));
        } else {
            source_.reset();
        }
    }
    return events_.empty() ? nullptr : &events_.front();
}

bool ScriptInput::head_is(ScriptEvent::Type type) {
    const ScriptEvent* event = head();
    return event && event->type == type;
}

void ScriptInput::take_shot(const ScriptEvent& shot) {
    std::string why = "no screen";
    if (surface_ && write_screenshot(*surface_, shot.path, &why)) return;
    shot_errors_.push_back("line " + std::to_string(shot.line) + ": cannot write " + shot.path + ": " + why);
}

void ScriptInput::run_shots() {
    while (head_is(ScriptEvent::kShot)) {
        const ScriptEvent shot = *head();
        pop();
        take_shot(shot);
    }
}

void ScriptInput::apply_mouse_line(MouseState& mouse) {
    const ScriptEvent& line = *head();
    mouse.update(line.x, line.y, line.buttons);
    pop();
}

// Before the first poll there is no mouse state to apply a line to; the
// lines still lift buttons, from none held at the start of the run.
void ScriptInput::keep_unsynced_mouse_line() {
    const ScriptEvent& line = *head();
    const uint16_t held = unsynced_mouse_ ? last_unsynced_mouse_.buttons : 0;
    const uint16_t counted[2] = {MouseState::kLeft, MouseState::kRight};
    for (int b = 0; b < 2; ++b)
        if ((held & counted[b]) && !(line.buttons & counted[b])) ++unsynced_releases_[b];
    last_unsynced_mouse_ = line;
    unsynced_mouse_ = true;
    pop();
}

void ScriptInput::take_lines_before_key() {
    for (run_shots(); head_is(ScriptEvent::kMouse); run_shots()) {
        if (last_mouse_)
            apply_mouse_line(*last_mouse_);
        else
            keep_unsynced_mouse_line();
    }
}

// Shots at the head are carried out on the way, as by any request; what
// is behind them is looked at only once it has come.
bool ScriptInput::input_ready() {
    for (;;) {
        if (events_.empty() && source_ && !source_->ready()) return false;
        const ScriptEvent* event = head();
        if (!event || event->type != ScriptEvent::kShot) return true;
        const ScriptEvent shot = *event;
        pop();
        take_shot(shot);
    }
}

bool ScriptInput::key_waiting() {
    run_shots();
    if (head_is(ScriptEvent::kMouse)) {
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
    const ScriptEvent* event = head();
    if (!event) throw InputExhausted();
    return event->type == ScriptEvent::kKey;
}

KeyCode ScriptInput::read_key() {
    waited_on_mouse_line_ = false;
    take_lines_before_key();
    const ScriptEvent* event = head();
    if (!event) throw InputExhausted();
    const ScriptEvent key = *event;
    pop();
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
        for (int b = 0; b < 2; ++b) mouse.add_releases(b, unsynced_releases_[b]);
        unsynced_mouse_ = false;
    }
    if (!head()) throw InputExhausted();
    if (head_is(ScriptEvent::kMouse)) {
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
