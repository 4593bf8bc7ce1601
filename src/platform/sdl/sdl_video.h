// The window that shows the screen to a person: 640x480 pixels magnified by
// a whole number, resizable, the picture kept whole, sharp and centred.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_output.h"

namespace fonedit {

// Where the 640x480 picture lies in a window of the given size: the largest
// whole magnification that fits (a fraction only when the window is smaller
// than the picture), centred.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PictureRect fit_picture(int window_w, int window_h);

// The largest whole magnification of 640x480 that fits an area, at least 1.
int scale_to_fit(int area_w, int area_h);

class SdlVideo : public VideoOutput {
public:
    // scale 0: the largest that fits the desktop.
    explicit SdlVideo(int scale = 0) : requested_scale_(scale) {}
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool open() override;
    void close() override;
    void present(const DisplaySurface& surface) override;
    void bell() override;
    void set_title(const std::string& utf8) override;

    bool is_open() const { return window_ != nullptr; }
    bool found_no_display() const override { return found_no_display_; }
    uint32_t window_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    // The next present draws again even if the surface did not change
    // (the window was uncovered or resized).
    void invalidate() { stale_ = true; }
    // Pointer coordinates: window points to screen pixels and back.
    void window_to_screen(int wx, int wy, int* x, int* y) const;
    void screen_to_window(int x, int y, int* wx, int* wy) const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    uint64_t frames_presented() const { return frames_; }

private:
    bool init_video();
    bool create_window();
    int initial_scale() const;
    PictureRect window_picture() const;
    void open_audio();

    int requested_scale_;
    std::string title_ = "fonedit";
    bool video_initialised_ = false;
    bool found_no_display_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> rgb_;
    uint64_t shown_generation_ = 0;
    bool stale_ = true;
    uint64_t frames_ = 0;
    SDL_AudioDeviceID audio_ = 0;
    bool audio_tried_ = false;
    std::vector<int16_t> tone_;
};

}  // namespace fonedit
