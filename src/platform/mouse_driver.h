// Stand-in for the DOS mouse driver (interrupt 33h), functions 0, 3, 4, 6,
// 7 and 8, over the pointer of the window or of a key script.
#pragma once

#include <cstdint>

namespace fonedit {

class InputSource;

// The driver's model of the pointer: position (640x480 pixels), buttons,
// release counts and limits. Backends feed it; the driver functions read it.
class MouseState {
public:
    enum Button : uint16_t { kLeft = 1, kRight = 2, kMiddle = 4 };

    // Backend side: the pointer is at (x, y) with these buttons held.
    void update(int x, int y, uint16_t buttons);
    void warp(int x, int y);
    // Releases of button 0 or 1 that happened where no update saw them.
    void add_releases(int button, int count);
    void set_x_limits(int min_x, int max_x);
    void set_y_limits(int min_y, int max_y);

    int x() const { return clamp(x_, min_x_, max_x_); }
    int y() const { return clamp(y_, min_y_, max_y_); }
    uint16_t buttons() const { return buttons_; }
    // Releases of button 0 (left) or 1 (right) since the last call for it.
    int take_release_count(int button);

private:
    static int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    int x_ = 320, y_ = 240;
    uint16_t buttons_ = 0;
    int releases_[2] = {0, 0};
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 479;
};

class MouseDriver {
public:
    struct ResetResult {
        uint16_t status;   // 0xFFFF: driver installed
        uint16_t buttons;  // 0xFFFF stands for two
        bool installed() const { return status == 0xFFFF; }
        int button_count() const { return buttons == 0xFFFF ? 2 : buttons; }
    };
    struct Status {
        uint16_t buttons;  // bit 0 left, bit 1 right, bit 2 middle
        int x, y;
    };

    // input may be nullptr: no driver (--no-mouse).
    explicit MouseDriver(InputSource* input) : input_(input) {}

    ResetResult reset();                       // function 0
    Status status();                           // function 3 (one poll)
    void set_position(int x, int y);           // function 4
    int release_count(int button);             // function 6
    void set_x_limits(int min_x, int max_x);   // function 7
    void set_y_limits(int min_y, int max_y);   // function 8

    MouseState& state() { return state_; }

private:
    InputSource* input_;
    MouseState state_;
};

}  // namespace fonedit
