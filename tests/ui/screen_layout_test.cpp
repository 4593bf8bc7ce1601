// Where each glyph shape lies on the screen, worked out from its layout
// alone, and the dot under a pointer pixel.
#include <gtest/gtest.h>

#include "support/geometry.h"
#include "store/font_table.h"
#include "ui/screen_layout.h"

namespace fonedit::testing {
namespace {

class ScreenLayoutOfShape : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    ScreenLayout at = ScreenLayout::for_glyph(default_font_table()[GetParam().font].layout());
};

TEST_P(ScreenLayoutOfShape, PlacesTheGridAndPreviewsWhereTheScreenShowsThem) {
    const ScreenGeometry& g = GetParam();
    EXPECT_EQ(at.cell_size, 2);
    EXPECT_EQ(at.grid_left, g.grid_left);
    EXPECT_EQ(at.grid_top, g.grid_top);
    EXPECT_EQ(at.grid_right(), g.grid_left + 16 * g.width);
    EXPECT_EQ(at.grid_bottom(), g.grid_top + 16 * g.height);
    EXPECT_EQ(at.main_preview_x, g.main_x);
    EXPECT_EQ(at.main_preview_y, g.main_y);
    EXPECT_EQ(at.aux_preview_x, g.aux_x);
    EXPECT_EQ(at.aux_preview_y, g.aux_y);
}

TEST_P(ScreenLayoutOfShape, ThePointerNamesTheDotUnderItInsideTheGlyph) {
    const ScreenGeometry& g = GetParam();
    const int right = g.grid_left + 16 * g.width, bottom = g.grid_top + 16 * g.height;
    struct Case {
        int px, py;
        GlyphDot dot;
    };
    const Case cases[] = {
        {g.grid_left + 1, g.grid_top + 1, {0, 0}},
        {g.grid_left + 16 * 3 + 15, g.grid_top + 16 * 2, {3, 2}},
        {right - 1, bottom - 1, {g.width - 1, g.height - 1}},
        {right + 40, bottom + 40, {g.width - 1, g.height - 1}},  // past the grid: its last dot
        {0, 0, {0, 0}},                                          // before it: its first
    };
    for (const Case& c : cases) EXPECT_EQ(at.dot_under_pointer(c.px, c.py), c.dot) << c.px << ", " << c.py;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutOfShape, ::testing::ValuesIn(kGeometries), geometry_name);

// Cells of 4 pixels a side and of 1 for glyphs outside the libraries' sizes.
TEST(ScreenLayoutCells, SmallerGlyphsGetLargerCells) {
    EXPECT_EQ(ScreenLayout::for_glyph(GlyphLayout{8, 8, false}).cell_size, 4);
    EXPECT_EQ(ScreenLayout::for_glyph(GlyphLayout{64, 64, false}).cell_size, 1);
    EXPECT_EQ(ScreenLayout::for_glyph(GlyphLayout{64, 64, false}).grid_left, 127);
}

}  // namespace
}  // namespace fonedit::testing
