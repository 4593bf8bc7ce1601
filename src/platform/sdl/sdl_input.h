// Keys and mouse from the SDL window. Keys are buffered as the BIOS did;
// waiting for them also keeps the window up to date.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace fonedit {

class DisplaySurface;
class SdlVideo;

class SdlInput : public InputSource {
public:
    // bell sounds when a typed character has no GB2312 form.
    SdlInput(SdlVideo& video, const DisplaySurface& surface, std::function<void()> bell);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool key_waiting() override;
    void wait_for_input(int max_ms) override;
    KeyCode read_key() override;
    uint8_t shift_flags() override { return shift_; }
    void poll_mouse(MouseState& mouse) override;
    void warp_pointer(int x, int y) override;
    bool keys_need_window() const override { return true; }

private:
    struct BufferedKey {
        KeyCode code;
        uint8_t shift;
    };
    struct MouseChange {
        int x, y;
        uint16_t buttons;
        bool motion_only;
    };

    // Handles what has come and shows the screen; waits up to wait_ms for more.
    void pump(int wait_ms);
    // Fetches from the display server, handles everything and shows the screen.
    void drain_events();
    // Handles the events already fetched; returns how many.
    int handle_queued();
    void handle(const SDL_Event& event);
    void handle_key(const SDL_KeyboardEvent& key);
    void handle_text(const char* utf8);
    void handle_window(const SDL_WindowEvent& window);
    void handle_motion(int wx, int wy);
    void handle_button(const SDL_MouseButtonEvent& event, bool down);
    void push_key(KeyCode code, uint8_t shift) { keys_.push_back({code, shift}); }

    SdlVideo& video_;
    const DisplaySurface& surface_;
    std::function<void()> bell_;
    std::deque<BufferedKey> keys_;
    uint8_t shift_ = 0;
    std::deque<MouseChange> mouse_changes_;
    MouseChange pointer_{320, 240, 0, false};  // where the events last put it
    bool close_seen_ = false;
    Uint64 last_fetch_ms_ = 0;
    bool warp_pending_ = false;
    int warp_wx_ = 0, warp_wy_ = 0;
    // An ending signal wakes SDL's wait: a thread that sleeps on the
    // signals' self-pipe (and on its own, to be told to stop) turns the
    // signal into an event.
    int stop_watch_[2] = {-1, -1};
    std::thread signal_watch_;
};

}  // namespace fonedit
