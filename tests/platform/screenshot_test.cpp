#include "platform/screenshot.h"

#include <dirent.h>
#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/display_surface.h"
#include "platform/palette.h"
#include "support/test_rig.h"

namespace fonedit {
namespace {

int entries(const std::string& dir) {
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
        closedir(d);
    }
    return n;
}

TEST(PngWriter, IndexedWithPaletteAndValues) {
    testing::TempDir dir;
    DisplaySurface s;
    for (int i = 0; i < 16; ++i) s.plot_pixel(i, 0, i);
    s.plot_pixel(639, 479, 15);
    s.set_color(12);
    s.rectangle(3, 100, 100, 199, 149);
    std::string error;
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(write_screenshot(s, path, &error)) << error;
    EXPECT_EQ(entries(dir.path()), 1);

    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) FAIL() << "libpng could not read the file";
    png_init_io(png, f);
    png_read_info(png, info);
    EXPECT_EQ(png_get_image_width(png, info), 640u);
    EXPECT_EQ(png_get_image_height(png, info), 480u);
    EXPECT_EQ(png_get_bit_depth(png, info), 8);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
    png_colorp palette = nullptr;
    int count = 0;
    ASSERT_NE(png_get_PLTE(png, info, &palette, &count), 0u);
    ASSERT_EQ(count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(palette[i].red, kVgaPalette[i].r);
        EXPECT_EQ(palette[i].green, kVgaPalette[i].g);
        EXPECT_EQ(palette[i].blue, kVgaPalette[i].b);
    }
    std::vector<uint8_t> pixels(640 * 480);
    std::vector<png_bytep> rows(480);
    for (int y = 0; y < 480; ++y) rows[static_cast<std::size_t>(y)] = &pixels[static_cast<std::size_t>(y) * 640];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    EXPECT_EQ(pixels, std::vector<uint8_t>(s.pixels(), s.pixels() + 640 * 480));
}

TEST(PngWriter, FailureReportsAndLeavesNoFile) {
    testing::TempDir dir;
    DisplaySurface s;
    std::string error;
    EXPECT_FALSE(write_screenshot(s, dir.file("missing/shot.png"), &error));
    EXPECT_FALSE(error.empty());

    // The target is a directory: the finished temporary file is removed.
    ASSERT_EQ(mkdir(dir.file("taken.png").c_str(), 0755), 0);
    error.clear();
    EXPECT_FALSE(write_screenshot(s, dir.file("taken.png"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(entries(dir.path()), 1);
}

}  // namespace
}  // namespace fonedit
