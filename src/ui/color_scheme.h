// The thirteen fixed colours of the editing screen.
#pragma once

#include <cstdint>

namespace fonedit {

struct ColorScheme {
    int16_t screen_bg = 0;
    int16_t text_fg = 15;
    int16_t prompt_fg = 7;
    int16_t border_fg = 6;
    int16_t dots_fg = 4;
    int16_t dots_bg = 2;
    int16_t aux_fg = 15;
    int16_t aux_bg = 1;
    int16_t grid_fg = 5;
    int16_t mark_fg = 7;
    int16_t mark_bg = 3;
    int16_t helpbar_fg = 15;
    int16_t helpbar_bg = 1;

    int cursor_mode() const { return grid_fg | aux_fg; }
};

}  // namespace fonedit
