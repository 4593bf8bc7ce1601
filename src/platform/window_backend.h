// The window backend (platform/sdl) lives in a module of its own,
// fonedit-window.so beside the program, loaded only when a window is
// asked for: a run without one maps no SDL, display-server or sound
// library. The module uses the platform of the program that loads it
// (the program exports its symbols), so there is one of each service,
// one signal state among them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input_source.h"
#include "platform/video_output.h"

namespace fonedit {

class DisplaySurface;

// What the module gives: its one entry point returns this table.
struct WindowModuleApi {
    // The window, not yet open; scale 0 is the largest that fits.
    VideoOutput* (*make_video)(int scale);
    // Keys and mouse from `video`, which make_video made.
    InputSource* (*make_input)(VideoOutput& video, const DisplaySurface& surface, std::function<void()> bell);
};

constexpr const char kWindowModuleEntry[] = "fonedit_window_module";

class WindowBackend {
public:
    // Loads the module; nullptr with *error saying why it cannot be had.
    static std::unique_ptr<WindowBackend> load(std::string* error);

    std::unique_ptr<VideoOutput> make_video(int scale) const { return std::unique_ptr<VideoOutput>(api_->make_video(scale)); }
    std::unique_ptr<InputSource> make_input(VideoOutput& video, const DisplaySurface& surface,
                                            std::function<void()> bell) const {
        return std::unique_ptr<InputSource>(api_->make_input(video, surface, std::move(bell)));
    }

private:
    explicit WindowBackend(const WindowModuleApi* api) : api_(api) {}
    // The module stays loaded to the end of the process: what it made, and
    // what SDL set up for itself, may be in use until then.
    const WindowModuleApi* api_;
};

}  // namespace fonedit
