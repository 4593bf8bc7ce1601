// PNG encoding of an 8-bit indexed image into memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fonedit::fonlib {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;                  // palette indices, row by row
    std::vector<std::array<uint8_t, 3>> palette;  // RGB

    IndexedImage(int w, int h, std::vector<std::array<uint8_t, 3>> colours)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0), palette(std::move(colours)) {}
    void set(int x, int y, uint8_t index) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = index;
    }
    void fill(int x, int y, int w, int h, uint8_t index);
};

// Throws FonlibError when libpng fails.
std::vector<uint8_t> encode_png(const IndexedImage& image);

}  // namespace fonedit::fonlib
