#include "platform/sdl/sdl_input.h"

#include "platform/input_source.h"

namespace fonedit {

SdlInput::SdlInput(SdlVideo& video, const DisplaySurface& surface, std::function<void()> bell)
    : video_(video), surface_(surface), bell_(std::move(bell)) {}
bool SdlInput::key_waiting() { return false; }
KeyCode SdlInput::read_key() { return 0; }
void SdlInput::poll_mouse(MouseState&) {}
void SdlInput::warp_pointer(int, int) {}

}  // namespace fonedit
