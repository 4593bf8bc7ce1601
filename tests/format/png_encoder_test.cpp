// The PNG encoder: what libpng reads back is the image, pixel for pixel
// its palette indices, with its palette.
#include <png.h>

#include <gtest/gtest.h>

#include "format/png_encoder.h"
#include "support/png_reader.h"

namespace fonedit {
namespace {

using testing::DecodedPng;
using testing::decode_png;

// Encodes indexed images and decodes them again, so a file is judged by what it holds and not by
// fixed bytes. encode_png takes an image, or bare pixels with a palette, and an optional packing
// that decides how many bits a pixel gets in the file. Whatever the depth, decode_png is expected
// to give back one palette index for each pixel.
TEST(PngEncoder, ReadsBackAsTheImageItsIndicesAndPalette) {
    IndexedImage image(7, 3, {{255, 255, 255}, {0, 0, 0}, {200, 200, 200}, {20, 40, 140}, {235, 235, 235}});
    image.fill(1, 0, 3, 2, 3);
    // Of the nine by nine dots asked for, columns 5 and 6 of rows 1 and 2 are left.
    image.fill(5, 1, 9, 9, 4);  // cut off at the right and the bottom
    image.set(0, 2, 1);
    image.set(-1, 0, 2);  // outside: left alone
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_png(image, &bytes, &error)) << error;

    const std::optional<DecodedPng> png = decode_png(bytes);
    ASSERT_TRUE(png);
    const DecodedPng& d = *png;
    EXPECT_EQ(d.width, 7);
    EXPECT_EQ(d.height, 3);
    // Five colours would fit in 4 bits, but the default packing keeps a whole byte for each pixel.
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
    // The pattern moves over by one pixel from each row to the next, so rows taken at a wrong
    // offset would not match.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 640 + i % 640) % 3 == 0;
    std::vector<uint8_t> from_pixels, from_image;
    ASSERT_TRUE(encode_png(pixels.data(), 640, 480, palette, 2, &from_pixels, nullptr));
    IndexedImage image(640, 480, {palette[0], palette[1]});
    image.pixels = pixels;
    ASSERT_TRUE(encode_png(image, &from_image, nullptr));
    // Whole files are compared, so the two calls have to agree on depth, palette and compression
    // too.
    EXPECT_EQ(from_pixels, from_image);
    const std::optional<DecodedPng> d = decode_png(from_pixels);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pixels, pixels);
}

// A sheet's packing: the fewest bits that hold the palette, rows whose
// width leaves a part-filled last byte, every index read back as drawn.
TEST(PngEncoder, SheetsTakeTheFewestBitsThatHoldTheirPalette) {
    struct Case {
        int colours, bits;
    };
    // A PNG palette image has 1, 2, 4 or 8 bits a pixel, so 5 colours take 4 bits and not 3, and
    // 17 need 8.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}};
    for (const Case& c : cases) {
        // At 1 bit a width of 7 leaves one bit unused, and at 4 bits a width of 13 ends halfway
        // through its seventh byte; 64 fills whole bytes at each depth.
        for (int width : {1, 7, 13, 64}) {
            std::vector<Rgb> palette;
            for (int i = 0; i < c.colours; ++i) palette.push_back(Rgb{static_cast<uint8_t>(i), 0, 0});
            IndexedImage image(width, 5, palette);
            for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 5 % c.colours);
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(encode_png(image, &bytes, nullptr, PngPacking::kFewestBitsFast));
            const std::optional<DecodedPng> png = decode_png(bytes);
            ASSERT_TRUE(png) << c.colours << " colours, width " << width;
            EXPECT_EQ(png->bit_depth, c.bits) << c.colours << " colours";
            EXPECT_EQ(fewest_png_bits(c.colours), c.bits);
            EXPECT_TRUE(png->palette_image);
            EXPECT_EQ(png->palette.size(), palette.size());
            EXPECT_EQ(png->pixels, image.pixels) << c.colours << " colours, width " << width;
        }
    }
}

}  // namespace
}  // namespace fonedit
