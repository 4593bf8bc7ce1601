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
    std::vector<Rgb> palette;
    // Each pixel's byte, row by row, of an image of 8 bits a pixel in one
    // channel (the palette indices of an indexed one); empty of any other.
    std::vector<uint8_t> pixels;
};

// What libpng reads from the bytes; nothing when it cannot read them.
std::optional<DecodedPng> decode_png(const std::string& bytes);
std::optional<DecodedPng> decode_png(const std::vector<uint8_t>& bytes);
// The PNG file at `path`; nothing when it cannot be read as one.
std::optional<DecodedPng> read_png_file(const std::string& path);

// An 8-bit palette file as an image of its indices; 0x0 when it is none.
IndexedImage read_indexed_png(const std::string& path);

}  // namespace fonedit::testing
