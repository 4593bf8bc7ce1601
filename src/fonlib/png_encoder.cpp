/*
 * Writes an indexed image as a palette PNG through libpng, whose output callback appends each
 * piece to a byte vector. Header and palette must be set before png_write_info; the rows then
 * follow from the top, and png_write_end closes the stream.
 */
#include "fonlib/png_encoder.h"

#include <png.h>

#include <csetjmp>

#include "fonlib/fonlib_error.h"

namespace fonedit::fonlib {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed instead of null, for which libpng would use its own flush, meant for a FILE.
void no_flush(png_structp) {}

}  // namespace

// Goes through set, so pixels outside the image are dropped one by one and a zero or negative size
// draws nothing.
void IndexedImage::fill(int x, int y, int w, int h, uint8_t index) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, index);
    }
}

std::vector<uint8_t> encode_png(const IndexedImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw FonlibError("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call jumps back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw FonlibError("cannot encode the PNG image");
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (const auto& c : image.palette) colours.push_back(png_color{c[0], c[1], c[2]});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Depth 8 lets a row of indices go out unpacked, one byte a pixel.
        png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace fonedit::fonlib
