// The entry point of fonedit-window.so: the SDL window and its input, for
// the program that loads the module (platform/window_backend.h).
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"
#include "platform/window_backend.h"

namespace fonedit {
namespace {

VideoOutput* make_video(int scale) { return new SdlVideo(scale); }

InputSource* make_input(VideoOutput& video, const DisplaySurface& surface, std::function<void()> bell) {
    return new SdlInput(static_cast<SdlVideo&>(video), surface, std::move(bell));
}

const WindowModuleApi kApi{make_video, make_input};

}  // namespace
}  // namespace fonedit

extern "C" __attribute__((visibility("default"))) const fonedit::WindowModuleApi* fonedit_window_module() {
    return &fonedit::kApi;
}
