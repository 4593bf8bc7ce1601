// Where the text preview puts its glyphs: inside the grid pane's frame,
// the magnified ones below the actual-size band and apart from each other,
// at the largest scale that shows them all.
#include <gtest/gtest.h>

#include "ui/text_preview.h"

namespace fonedit {
namespace {

// The room inside the grid pane's frame.
constexpr int kRoomLeft = 128, kRoomTop = 1, kRoomRight = 638, kRoomBottom = 382;

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{16, 16}, {12, 24}, {24, 24}};

// Tries each text length up to the field's limit with each glyph size. Room limits are inclusive,
// so a glyph's last dot is at its start plus its size minus 1.
TEST(TextPreviewLayout, EveryGlyphInsideThePaneAndNoneOverAnother) {
    for (const Shape& s : kShapes) {
        for (int n = 1; n <= kPreviewFieldLength; ++n) {
            const PreviewLayout l = lay_out_preview(n, s.width, s.height);
            const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height) + ", " + std::to_string(n);
            ASSERT_GE(l.scale, 2) << where;
            ASSERT_LE(l.scale, 4) << where;
            // Grows to the lowest dot row used by the actual-size glyphs; the magnified ones must
            // start strictly below it.
            int actual_bottom = 0;
            for (int i = 0; i < n; ++i) {
                const PixelPoint p = actual_place(l, i);
                EXPECT_TRUE(p.x >= kRoomLeft && p.y >= kRoomTop && p.x + s.width - 1 <= kRoomRight &&
                            p.y + s.height - 1 <= kRoomBottom)
                    << where << ": actual glyph " << i;
                // The same y means the same line, where neighbours touch exactly. A glyph that
                // starts a new line skips this check.
                if (i > 0 && p.y == actual_place(l, i - 1).y) {
                    EXPECT_EQ(p.x, actual_place(l, i - 1).x + s.width) << where << ": no gap in a line";
                }
                actual_bottom = std::max(actual_bottom, p.y + s.height - 1);
            }
            const int w = l.scale * s.width, h = l.scale * s.height;
            for (int i = 0; i < l.magnified_count; ++i) {
                const PixelPoint p = magnified_place(l, i);
                EXPECT_TRUE(p.x >= kRoomLeft && p.y > actual_bottom && p.x + w - 1 <= kRoomRight &&
                            p.y + h - 1 <= kRoomBottom)
                    << where << ": magnified glyph " << i;
                if (i == 0) continue;
                const PixelPoint q = magnified_place(l, i - 1);
                // The previous glyph ends at q.x + w - 1, so a start beyond q.x + w leaves at
                // least one free column; between lines the same holds for dot rows.
                EXPECT_TRUE(p.y == q.y ? p.x > q.x + w : p.y > q.y + h) << where << ": magnified glyph " << i;
            }
            // Dropping glyphs is allowed only once the scale is down to 2. There a 24x24 glyph
            // with its gap needs 49 dots each way, so the 511 x 382 room holds at most 10 * 7 =
            // 70, fewer than 79.
            if (l.magnified_count < n) {
                EXPECT_EQ(l.scale, 2) << where << ": only the smallest scale shows fewer than all";
                EXPECT_TRUE(s.width == 24) << where << ": only the 24-dot glyphs run out of room";
            }
        }
    }
}

TEST(TextPreviewLayout, TheLargestScaleThatShowsThemAll) {
    struct Case {
        int count, width, height;
        int scale, shown;
    };
    // Twenty 24x24 glyphs all fit at scale 3, so expecting 3 says that 4 has no room for them.
    // With 79 the scale stops at 2 and the shown count drops to 36 instead.
    const Case cases[] = {
        {1, 16, 16, 4, 1}, {10, 16, 16, 4, 10}, {79, 16, 16, 2, 79}, {1, 24, 24, 4, 1},
        {20, 24, 24, 3, 20}, {79, 24, 24, 2, 36}, {79, 12, 24, 2, 79},
    };
    for (const Case& c : cases) {
        const PreviewLayout l = lay_out_preview(c.count, c.width, c.height);
        EXPECT_EQ(l.scale, c.scale) << c.count << " of " << c.width << "x" << c.height;
        EXPECT_EQ(l.magnified_count, c.shown) << c.count << " of " << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace fonedit
