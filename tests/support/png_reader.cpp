/*
 * Decodes PNG bytes held in memory into a DecodedPng. The entry points for strings, vectors and
 * files all come down to decode_bytes, which pairs the buffer with a read position. libpng pulls
 * its input from there through read_bytes, and an error it raises jumps back into decode, which
 * turns it into an empty result.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstring>

#include "support/files.h"

namespace fonedit::testing {

namespace {

struct Reading {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // Compared with what is left, which cannot wrap because `at` never passes `size`. png_error
    // does not return, so the copy is not reached.
    if (length > r->size - r->at) png_error(png, "past the end");
    std::memcpy(out, r->bytes + r->at, length);
    r->at += length;
}

// Plain data only between setjmp and the end: libpng leaves by longjmp.
bool decode(Reading& reading, DecodedPng* d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // After an error control comes back here with a non-zero value. Palette and pixels belong to
    // the caller's DecodedPng, so only libpng's own structs are released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reading, read_bytes);
    png_read_info(png, info);
    d->width = static_cast<int>(png_get_image_width(png, info));
    d->height = static_cast<int>(png_get_image_height(png, info));
    d->bit_depth = png_get_bit_depth(png, info);
    d->colour_type = png_get_color_type(png, info);
    d->palette_image = d->colour_type == PNG_COLOR_TYPE_PALETTE;
    d->indexed = d->palette_image && d->bit_depth == 8;
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < count; ++i) d->palette.push_back(Rgb{palette[i].red, palette[i].green, palette[i].blue});
    // A row 5 pixels wide at 2 bits is 2 packed bytes; unpacked it takes 5, the row size the
    // buffer is given. Images of several channels, such as RGB, skip this and keep `pixels` empty.
    if (d->bit_depth <= 8 && png_get_channels(png, info) == 1) {
        if (d->bit_depth < 8) png_set_packing(png);  // a byte a pixel, its value unscaled
        d->pixels.resize(static_cast<size_t>(d->width) * d->height);
        for (int y = 0; y < d->height; ++y) {
            png_read_row(png, d->pixels.data() + static_cast<size_t>(y) * d->width, nullptr);
        }
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<DecodedPng> decode_bytes(const uint8_t* bytes, size_t size) {
    Reading reading{bytes, size};
    DecodedPng d;
    if (!decode(reading, &d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<DecodedPng> decode_png(const std::string& bytes) {
    return decode_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<DecodedPng> decode_png(const std::vector<uint8_t>& bytes) {
    return decode_bytes(bytes.data(), bytes.size());
}

std::optional<DecodedPng> read_png_file(const std::string& path) { return decode_png(read_file(path)); }

IndexedImage read_indexed_png(const std::string& path) {
    std::optional<DecodedPng> png = read_png_file(path);
    // An 8-bit grey image decodes well but holds no palette indices, so it gives 0x0 as well.
    if (!png || !png->palette_image) return IndexedImage(0, 0, {});
    IndexedImage image(0, 0, std::move(png->palette));
    image.width = png->width;
    image.height = png->height;
    image.pixels = std::move(png->pixels);
    return image;
}

}  // namespace fonedit::testing
