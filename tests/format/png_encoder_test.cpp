// The PNG encoder: what libpng reads back is the image, pixel for pixel
// its palette indices, with its palette.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>

#include "format/png_encoder.h"

namespace fonedit {
namespace {

struct Decoded {
    int width = 0, height = 0, bit_depth = 0, colour_type = 0;
    std::vector<Rgb> palette;
    std::vector<uint8_t> pixels;
};

struct Reading {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (r->at + length > r->bytes->size()) png_error(png, "past the end");
    std::memcpy(out, r->bytes->data() + r->at, length);
    r->at += length;
}

// Plain data only between setjmp and the end: libpng leaves by longjmp.
bool decode(const std::vector<uint8_t>& bytes, Decoded* d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reading reading{&bytes};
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
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < count; ++i) d->palette.push_back(Rgb{palette[i].red, palette[i].green, palette[i].blue});
    d->pixels.resize(static_cast<size_t>(d->width) * d->height);
    for (int y = 0; y < d->height; ++y) png_read_row(png, d->pixels.data() + static_cast<size_t>(y) * d->width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

TEST(PngEncoder, ReadsBackAsTheImageItsIndicesAndPalette) {
    IndexedImage image(7, 3, {{255, 255, 255}, {0, 0, 0}, {200, 200, 200}, {20, 40, 140}, {235, 235, 235}});
    image.fill(1, 0, 3, 2, 3);
    image.fill(5, 1, 9, 9, 4);  // cut off at the right and the bottom
    image.set(0, 2, 1);
    image.set(-1, 0, 2);  // outside: left alone
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_png(image, &bytes, &error)) << error;

    Decoded d;
    ASSERT_TRUE(decode(bytes, &d));
    EXPECT_EQ(d.width, 7);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(d.bit_depth, 8);
    EXPECT_EQ(d.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(d.palette.size(), 5u);
    EXPECT_EQ(d.palette[3].b, 140);
    const std::vector<uint8_t> want = {0, 3, 3, 3, 0, 0, 0,  //
                                       0, 3, 3, 3, 0, 4, 4,  //
                                       1, 0, 0, 0, 0, 4, 4};
    EXPECT_EQ(d.pixels, want);
}

TEST(PngEncoder, PixelsOfTheScreenAndOfAnImageMakeTheSameFile) {
    const Rgb palette[2] = {{0, 0, 0}, {0xAA, 0x55, 0x00}};
    std::vector<uint8_t> pixels(640 * 480);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 640 + i % 640) % 3 == 0;
    std::vector<uint8_t> from_pixels, from_image;
    ASSERT_TRUE(encode_png(pixels.data(), 640, 480, palette, 2, &from_pixels, nullptr));
    IndexedImage image(640, 480, {palette[0], palette[1]});
    image.pixels = pixels;
    ASSERT_TRUE(encode_png(image, &from_image, nullptr));
    EXPECT_EQ(from_pixels, from_image);
    Decoded d;
    ASSERT_TRUE(decode(from_pixels, &d));
    EXPECT_EQ(d.pixels, pixels);
}

}  // namespace
}  // namespace fonedit
