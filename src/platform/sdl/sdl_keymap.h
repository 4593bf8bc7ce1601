// BIOS key codes from SDL key events, as a PC keyboard under DOS gives them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/key_codes.h"

namespace fonedit {

// The BIOS code of a key press, or nullopt for keys that give none
// (modifiers alone, Pause, unknown keys).
std::optional<KeyCode> bios_key_code(const SDL_Keysym& key);

// BIOS shift flags (bit 0 right Shift, bit 1 left Shift) from SDL modifiers.
uint8_t bios_shift_flags(uint16_t sdl_mod);

}  // namespace fonedit
