/*
 * Decodes an 8-bit palette PNG into palette indices, one byte a pixel. The file is loaded whole,
 * and libpng pulls its bytes from that string through a callback that moves a cursor. Any libpng
 * error jumps back into decode, which frees the structs and reports failure, and the caller then
 * gets a 0x0 image.
 */
#include "fonlib/png_reader.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "support/files.h"

namespace fonedit::fonlib::testing {

namespace {

struct Reading {
    const std::string* bytes;
    size_t at = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // png_error doesn't return, so a truncated file never reaches the copy below.
    if (r->at + length > r->bytes->size()) png_error(png, "past the end");
    std::memcpy(out, r->bytes->data() + r->at, length);
    r->at += length;
}

// Plain data only between setjmp and the end: libpng leaves by longjmp.
bool decode(const std::string& bytes, IndexedImage* image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reading reading{&bytes};
    // Zero on the first pass; a later png_error lands here again with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reading, read_bytes);
    png_read_info(png, info);
    // With 8-bit indices a row fills exactly width bytes, which the pixel buffer relies on.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
        png_error(png, "not an 8-bit palette image");
    }
    image->width = static_cast<int>(png_get_image_width(png, info));
    image->height = static_cast<int>(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < count; ++i) image->palette.push_back(Rgb{palette[i].red, palette[i].green, palette[i].blue});
    image->pixels.resize(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        png_read_row(png, image->pixels.data() + static_cast<size_t>(y) * image->width, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

IndexedImage read_indexed_png(const std::string& path) {
    const std::string bytes = fonedit::testing::read_file(path);
    IndexedImage image(0, 0, {});
    // A failed decode may have set the size or palette already, so a fresh empty image is
    // returned.
    if (!decode(bytes, &image)) return IndexedImage(0, 0, {});
    return image;
}

}  // namespace fonedit::fonlib::testing
