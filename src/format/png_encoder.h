// PNG files of indexed images: 8 bits a pixel, each pixel's value its
// palette index, so that a screenshot's pixels read back as the screen's
// colour indices. Encoded into memory; writing the file is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/indexed_image.h"

namespace fonedit {

// Appends the PNG of `height` rows of `width` palette indices to *out;
// false, with libpng's reason in *error, when it cannot (out of memory).
bool encode_png(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours,
                std::vector<uint8_t>* out, std::string* error);
bool encode_png(const IndexedImage& image, std::vector<uint8_t>* out, std::string* error);

}  // namespace fonedit
