/*
 * Checks write_screenshot by drawing on a DisplaySurface, writing it out and reading the file back
 * with libpng, so that palette and pixels are compared after a full round trip. The number of
 * directory entries shows whether anything but the wanted file was left behind, after success and
 * after failure.
 */
#include "platform/screenshot.h"

#include <dirent.h>
#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/display_surface.h"
#include "platform/palette.h"
#include "support/png_reader.h"
#include "support/test_rig.h"

namespace fonedit {
namespace {

// Leaves out the two dot entries. A directory that cannot be opened also counts as 0.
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
    // Puts each of the 16 colour indexes into the picture once, so a mixed-up index would show in
    // the pixel comparison.
    for (int i = 0; i < 16; ++i) s.plot_pixel(i, 0, i);
    s.plot_pixel(639, 479, 15);
    s.set_color(12);
    s.rectangle(RectStyle::kFill, 100, 100, 199, 149);
    std::string error;
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(write_screenshot(s, path, &error)) << error;
    // Just the screenshot itself: no temporary file is left beside it.
    EXPECT_EQ(entries(dir.path()), 1);

    const std::optional<testing::DecodedPng> png = testing::read_png_file(path);
    ASSERT_TRUE(png) << "libpng could not read the file";
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 480);
    // A pixel takes a whole byte although 16 colours would fit in four bits, so the decoded bytes
    // can be compared directly with the surface's.
    EXPECT_EQ(png->bit_depth, 8);
    EXPECT_EQ(png->colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_FALSE(png->palette.empty());
    // Checked with ASSERT because the loop below indexes the palette up to 15.
    ASSERT_EQ(png->palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(png->palette[i].r, kVgaPalette[i].r);
        EXPECT_EQ(png->palette[i].g, kVgaPalette[i].g);
        EXPECT_EQ(png->palette[i].b, kVgaPalette[i].b);
    }
    EXPECT_EQ(png->pixels, std::vector<uint8_t>(s.pixels(), s.pixels() + 640 * 480));
}

TEST(PngWriter, FailureReportsAndLeavesNoFile) {
    testing::TempDir dir;
    DisplaySurface s;
    std::string error;
    EXPECT_FALSE(write_screenshot(s, dir.file("missing/shot.png"), &error));
    EXPECT_FALSE(error.empty());

    // The target is a directory: the finished temporary file is removed.
    ASSERT_EQ(mkdir(dir.file("taken.png").c_str(), 0755), 0);
    // Emptied so that the second failure has to supply a message of its own.
    error.clear();
    EXPECT_FALSE(write_screenshot(s, dir.file("taken.png"), &error));
    EXPECT_FALSE(error.empty());
    // The one entry is the directory taken.png.
    EXPECT_EQ(entries(dir.path()), 1);
}

}  // namespace
}  // namespace fonedit
