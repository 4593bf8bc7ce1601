// BIOS keyboard service stand-in: a key buffer over the input source.
#pragma once

#include <cstdint>

#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace fonedit {

class Keyboard {
public:
    explicit Keyboard(InputSource& input) : input_(input) {}
    KeyCode read_key() { return input_.read_key(); }        // waits
    bool key_waiting() { return input_.key_waiting(); }     // does not take it
    uint8_t shift_flags() { return input_.shift_flags(); }  // as of the last read

private:
    InputSource& input_;
};

}  // namespace fonedit
