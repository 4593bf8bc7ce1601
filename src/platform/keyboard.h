// BIOS keyboard service stand-in: a key buffer over the input source.
// Every wait for a key passes here, so an ending signal is noticed here.
#pragma once

#include <cstdint>

#include "platform/end_signals.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace fonedit {

class Keyboard {
public:
    explicit Keyboard(InputSource& input) : input_(input) {}
    KeyCode read_key() {  // waits
        EndSignals::throw_if_received();
        return input_.read_key();
    }
    bool key_waiting() {  // does not take it
        EndSignals::throw_if_received();
        return input_.key_waiting();
    }
    uint8_t shift_flags() { return input_.shift_flags(); }  // as of the last read
    bool keys_need_window() const { return input_.keys_need_window(); }

private:
    InputSource& input_;
};

}  // namespace fonedit
