// Where keys and mouse changes come from: a key script (headless) or the
// SDL window. The keyboard and the mouse driver stand-ins read through it.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/key_codes.h"

namespace fonedit {

class MouseState;

// Thrown when a script has run dry while the program waits for input: the
// run ends with exit status 3 after the end-of-program restorations.
struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("key script ran out") {}
};

// Thrown when a script turns out bad while the program runs (a FIFO, which
// cannot be checked before it is used, or a file changed after its check):
// the run ends with exit status 2 after the end-of-program restorations.
// The message names the script and the line.
struct ScriptBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Is a key at the head of the input? Never blocks for long (the window
    // backend may sleep a few milliseconds when nothing is there).
    virtual bool key_waiting() = 0;
    // Sleeps until input comes (a key, a mouse change, anything the window
    // is told), an ending signal comes, or max_ms pass; a script, whose
    // input is all there, does not sleep.
    virtual void wait_for_input(int max_ms) { (void)max_ms; }
    // Can the input be looked at without waiting for it to come? (A FIFO
    // script whose next line has not come yet cannot.)
    virtual bool input_ready() { return true; }
    // Takes the next key, waiting for it.
    virtual KeyCode read_key() = 0;
    // Shift flags at the time of the last read.
    virtual uint8_t shift_flags() = 0;
    // One mouse poll: applies at most one pending mouse change to `mouse`.
    virtual void poll_mouse(MouseState& mouse) = 0;
    // The pointer was moved by the program (mouse function 4).
    virtual void warp_pointer(int /*x*/, int /*y*/) {}
    // Do keys come only through the window, so that none can come while it
    // is not open? (A script gives its keys at any time.)
    virtual bool keys_need_window() const { return false; }
};

}  // namespace fonedit
