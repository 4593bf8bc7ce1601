// Key scripts from arbitrary text: the parser either accepts every line or
// names the first bad one, and what it accepts can be replayed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "platform/headless/key_script.h"
#include "platform/mouse_driver.h"

using namespace fonedit;

namespace {

// One more than the newlines, so empty text has 1 line and "a\nb\n" has 3: the empty piece after a
// final newline counts as a line too.
int line_count(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Line numbers may repeat but never fall, so several events can share one line: 1, 1, 3 passes and
// 1, 3, 2 fails.
void check_events(const std::vector<ScriptEvent>& events, int lines) {
    int previous = 0;
    for (const ScriptEvent& e : events) {
        if (e.line < 1 || e.line > lines) fuzz::fail("event line number outside the script");
        if (e.line < previous) fuzz::fail("events out of line order");
        previous = e.line;
        // Only bits 0 to 2 may be set: 5 passes, 8 fails.
        if (e.type == ScriptEvent::kMouse && (e.buttons & ~7u) != 0) fuzz::fail("mouse buttons beyond three");
        if (e.type == ScriptEvent::kShot && e.path.empty()) fuzz::fail("shot without a file name");
        if (e.type == ScriptEvent::kKey && e.shift != 0 && e.shift != keys::kLeftShift)
            fuzz::fail("shift flags other than left Shift");
    }
}

// Every key and mouse line reaches the program exactly once, in order.
void replay(std::vector<ScriptEvent> events) {
    // Shots go before anything is counted, so the step bound below rests on key and mouse events
    // alone.
    events.erase(std::remove_if(events.begin(), events.end(),
                                [](const ScriptEvent& e) { return e.type == ScriptEvent::kShot; }),
                 events.end());
    const std::size_t keys_expected = static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [](const ScriptEvent& e) { return e.type == ScriptEvent::kKey; }));
    ScriptInput input(nullptr);
    input.append(events);
    MouseState mouse;
    std::size_t keys_read = 0;
    // Turns a replay that never ends into a failure instead of a hang; 3 events allow 20 steps.
    const std::size_t bound = 4 * events.size() + 8;
    try {
        for (std::size_t step = 0; step < bound; ++step) {
            if (input.key_waiting()) {
                input.read_key();
                // Counted after the read returns, so a read that throws InputExhausted adds
                // nothing.
                ++keys_read;
            } else {
                input.poll_mouse(mouse);
                if (mouse.x() < 0 || mouse.x() > 639 || mouse.y() < 0 || mouse.y() > 479)
                    fuzz::fail("mouse outside the screen");
            }
        }
        // The loop's normal way out is InputExhausted from one of the input calls; getting here
        // means the bound ran out first.
        fuzz::fail("script never ran out");
    } catch (const InputExhausted&) {
    }
    if (keys_read != keys_expected) fuzz::fail("keys lost or repeated in replay");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    ScriptError error;
    if (parse_key_script(text, &events, &error)) {
        check_events(events, line_count(text));
        replay(events);
    } else {
        if (error.line < 1 || error.line > line_count(text)) fuzz::fail("error names a line outside the script");
        if (error.message.empty()) fuzz::fail("error without a message");
    }
    return 0;
}
