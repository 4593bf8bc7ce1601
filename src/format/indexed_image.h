// An image of palette indices, one byte a pixel, row by row, as the screen
// and fonlib's glyph sheets are made; the PNG encoder writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fonedit {

struct Rgb {
    uint8_t r, g, b;
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // palette indices, row by row
    std::vector<Rgb> palette;

    IndexedImage(int w, int h, std::vector<Rgb> colours)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0), palette(std::move(colours)) {}
    // Pixels outside the image are left alone.
    void set(int x, int y, uint8_t index) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = index;
    }
    void fill(int x, int y, int w, int h, uint8_t index) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) set(xx, yy, index);
    }
};

}  // namespace fonedit
