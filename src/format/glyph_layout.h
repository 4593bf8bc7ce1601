// How the dots of a glyph sit in its record: display arrangement (rows of
// dots, MSB leftmost) or print arrangement (columns of dots, MSB topmost).
// The editor and the font toolkit share this.
#pragma once

#include <cstdint>

namespace fonedit {

constexpr uint8_t bit_masks[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

struct GlyphLayout {
    int width = 16;
    int height = 16;
    bool print_layout = false;

    int line_count() const { return print_layout ? width : height; }
    int line_dots() const { return print_layout ? height : width; }
    int line_bytes() const { return line_dots() / 8; }
    int bitmap_bytes() const { return width * height / 8; }

    // Byte and mask of dot (x, y), x from the left and y from the top.
    int dot_byte(int x, int y) const {
        return print_layout ? x * line_bytes() + y / 8 : y * line_bytes() + x / 8;
    }
    uint8_t dot_mask(int x, int y) const { return bit_masks[(print_layout ? y : x) % 8]; }

    bool get(const uint8_t* bitmap, int x, int y) const {
        return (bitmap[dot_byte(x, y)] & dot_mask(x, y)) != 0;
    }
    void set(uint8_t* bitmap, int x, int y, bool on) const {
        uint8_t& b = bitmap[dot_byte(x, y)];
        b = on ? static_cast<uint8_t>(b | dot_mask(x, y)) : static_cast<uint8_t>(b & ~dot_mask(x, y));
    }
    void flip(uint8_t* bitmap, int x, int y) const { bitmap[dot_byte(x, y)] ^= dot_mask(x, y); }
};

}  // namespace fonedit
