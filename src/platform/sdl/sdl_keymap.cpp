#include "platform/sdl/sdl_keymap.h"

namespace fonedit {

std::optional<KeyCode> bios_key_code(const SDL_Keysym&) { return std::nullopt; }
uint8_t bios_shift_flags(uint16_t) { return 0; }

}  // namespace fonedit
