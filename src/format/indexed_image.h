// An image of palette indices, one byte a pixel, row by row, as the screen
// and fonlib's glyph sheets are made; the PNG encoder writes it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // Clipped once, then filled a row at a time.
    void fill(int x, int y, int w, int h, uint8_t index) {
        const int left = std::max(x, 0), top = std::max(y, 0);
        const int right = static_cast<int>(std::min<long long>(width, static_cast<long long>(x) + w));
        const int bottom = static_cast<int>(std::min<long long>(height, static_cast<long long>(y) + h));
        for (int yy = top; yy < bottom && left < right; ++yy) {
            std::memset(&pixels[static_cast<size_t>(yy) * width + left], index, static_cast<size_t>(right - left));
        }
    }
};

}  // namespace fonedit
