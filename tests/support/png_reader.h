// PNG files read back by the tests, the one reader of all of them: what
// libpng makes of the bytes, the palette and each pixel's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/indexed_image.h"

namespace fonedit::testing {

struct DecodedPng {
    int width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;  // as libpng reports them (PNG_COLOR_TYPE_PALETTE, ...)
    bool indexed = false;                // 8 bits a pixel, each a palette index
    bool palette_image = false;          // palette indices of 1, 2, 4 or 8 bits a pixel
    std::vector<Rgb> palette;
    // Each pixel's value as a byte, row by row, of an image in one channel
    // of 1 to 8 bits a pixel (the palette indices of a palette image);
    // empty of any other.
    std::vector<uint8_t> pixels;
};

// What libpng reads from the bytes; nothing when it cannot read them.
std::optional<DecodedPng> decode_png(const std::string& bytes);
std::optional<DecodedPng> decode_png(const std::vector<uint8_t>& bytes);
// The PNG file at `path`; nothing when it cannot be read as one.
std::optional<DecodedPng> read_png_file(const std::string& path);

// A palette file of any depth as an image of its indices, a byte a pixel; 0x0 when it is none.
IndexedImage read_indexed_png(const std::string& path);

}  // namespace fonedit::testing
