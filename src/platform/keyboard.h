// BIOS keyboard service stand-in: a key buffer over the input source.
// Every wait for a key passes here, so an ending signal is noticed here.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/end_signals.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace fonedit {

class Keyboard {
public:
    explicit Keyboard(InputSource& input) : input_(input) {}
    KeyCode read_key() {  // waits
        EndSignals::throw_if_received();
        shift_of_held_ = held_.has_value();
        if (held_) {
            const KeyCode key = *held_;
            held_.reset();
            return key;
        }
        return input_.read_key();
    }
    bool key_waiting() {  // does not take it
        EndSignals::throw_if_received();
        return held_ || input_.key_waiting();
    }
    // Sleeps until input comes, an ending signal, or max_ms pass.
    void wait_for_input(int max_ms) {
        EndSignals::throw_if_received();
        if (!held_) input_.wait_for_input(max_ms);
    }
    // As of the last read.
    uint8_t shift_flags() { return shift_of_held_ ? held_shift_ : input_.shift_flags(); }
    // Busy with something else, has the user pressed Esc? Looks at the first
    // key waiting, without waiting for one (nor for a script's next line): Esc is taken, any other key is
    // kept for the next read (and no key behind it is looked at).
    bool escape_typed() {
        EndSignals::throw_if_received();
        if (held_ || !input_.input_ready() || !input_.key_waiting()) return false;
        const KeyCode key = input_.read_key();
        if (key == keys::kEsc) return true;
        held_ = key;
        held_shift_ = input_.shift_flags();
        return false;
    }
    bool keys_need_window() const { return input_.keys_need_window(); }

private:
    InputSource& input_;
    std::optional<KeyCode> held_;  // looked at by escape_typed, not yet read
    uint8_t held_shift_ = 0;
    bool shift_of_held_ = false;
};

}  // namespace fonedit
