// PNG files of indexed images, each pixel's value its palette index, so
// that a screenshot's pixels read back as the screen's colour indices.
// Encoded into memory; writing the file is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/indexed_image.h"

namespace fonedit {

// How the pixels are stored. kEightBits: a byte a pixel, as screenshots
// are written, so that any reader gets each pixel's index as it is.
// kFewestBitsFast: 1, 2 or 4 bits a pixel, the fewest that hold the
// palette (8 past 16 colours), for fonlib's sheets of tens of millions of
// pixels. Both are deflated for speed rather than size (png_writer.h).
enum class PngPacking { kEightBits, kFewestBitsFast };

// The bits a pixel kFewestBitsFast stores for a palette of `colours`.
int fewest_png_bits(int colours);

// Appends the PNG of `height` rows of `width` palette indices to *out;
// false, with the reason in *error, when it cannot (out of memory, a
// size PNG cannot hold).
bool encode_png(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours,
                std::vector<uint8_t>* out, std::string* error, PngPacking packing = PngPacking::kEightBits);
bool encode_png(const IndexedImage& image, std::vector<uint8_t>* out, std::string* error,
                PngPacking packing = PngPacking::kEightBits);

}  // namespace fonedit
