// The editor model without a program or a screen: the geometry of each
// glyph shape, the moves through a library and in a glyph, and the block
// mark's cycle.
#include <gtest/gtest.h>

#include <vector>

#include "editor/geometry.h"
#include "editor/navigation.h"
#include "support/geometry.h"

namespace fonedit::testing {
namespace {

class Geometry : public ::testing::TestWithParam<ScreenGeometry> {};

// Where each shape lies on the screen is the screen's
// (tests/ui/screen_layout_test.cpp); here, what only the model decides.
TEST_P(Geometry, KeepsTheAuxViewOnlyWhenAsked) {
    const ScreenGeometry& g = GetParam();
    for (const bool keep_aux : {false, true}) {
        EditorState s;
        s.aux_view.fill(0x5A);
        set_up_geometry(s, default_font_table()[g.font], keep_aux ? AuxView::kKeep : AuxView::kClear);
        EXPECT_EQ(s.aux_view[0], keep_aux ? 0x5A : 0) << "keep_aux " << keep_aux;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Geometry, ::testing::ValuesIn(kGeometries), geometry_name);

TEST(GlyphMoves, WrapAroundTheLibrary) {
    FontDescriptor song = default_font_table()[kChs24];
    song.glyph_count = 6768;
    FontDescriptor empty = song;
    empty.glyph_count = 0;
    struct Case {
        const FontDescriptor* d;
        int32_t from, previous, next;
    };
    const Case cases[] = {
        {&song, 0, 6767, 1},  {&song, 6767, 6766, 0}, {&song, 100, 99, 101},
        {&song, -5, 6767, 0},  // a code before the first record
        {&empty, 0, 0, 0},     // an empty library still has its first glyph
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previous_index(c.from, *c.d), c.previous) << c.from;
        EXPECT_EQ(next_index(c.from, *c.d), c.next) << c.from;
    }
    EXPECT_EQ(last_index(song), 6767);
    EXPECT_EQ(last_index(empty), 0);
}

TEST(GlyphMoves, TheCodeFollowsTheIndex) {
    struct Case {
        int font;
        int32_t index;
        int zone, position;
    };
    const Case cases[] = {
        {kChs24, 0, 16, 1}, {kChs24, 93, 16, 94}, {kChs24, 94, 17, 1}, {kChs24, 6767, 87, 94},
        {kChs16, 0, 1, 1},  {kChs16, 8835, 94, 94},
    };
    for (const Case& c : cases) {
        EditorState s;
        s.glyph_index = c.index;
        set_code_from_index(s, default_font_table()[c.font]);
        EXPECT_EQ(std::vector<int>({s.current_qu, s.current_wei}), std::vector<int>({c.zone, c.position}))
            << c.font << " " << c.index;
    }
}

TEST(CursorSteps, MoveOneDotAndWrapAtTheEdges) {
    struct Case {
        int x, y;
        CursorStep step;
        int to_x, to_y;
    };
    const Case cases[] = {
        {5, 6, CursorStep::kUp, 5, 5},     {5, 0, CursorStep::kUp, 5, 23},   {5, 23, CursorStep::kDown, 5, 0},
        {0, 6, CursorStep::kLeft, 11, 6},  {11, 6, CursorStep::kRight, 0, 6}, {4, 6, CursorStep::kRight, 5, 6},
    };
    for (const Case& c : cases) {
        EditorState s;
        set_up_geometry(s, default_font_table()[kAsc12x24], AuxView::kClear);  // 12 wide, 24 high
        set_cursor(s, {c.x, c.y});
        step_cursor(s, c.step);
        EXPECT_EQ(std::vector<int>({s.cursor_x, s.cursor_y}), std::vector<int>({c.to_x, c.to_y}))
            << c.x << ", " << c.y;
    }
}

TEST(BlockMark, AnchorThenRectangleThenNone) {
    EditorState s;
    set_up_geometry(s, default_font_table()[kChs16], AuxView::kClear);
    set_cursor(s, {5, 6});
    advance_block_mark(s);
    EXPECT_EQ(std::vector<int>({static_cast<int>(s.block_mark), s.block_x0, s.block_y0, s.block_x1, s.block_y1}),
              std::vector<int>({1, 5, 6, 5, 6}));
    set_cursor(s, {2, 9});  // left of and below the anchor: the corners are sorted
    advance_block_mark(s);
    EXPECT_EQ(std::vector<int>({static_cast<int>(s.block_mark), s.block_x0, s.block_y0, s.block_x1, s.block_y1}),
              std::vector<int>({2, 2, 6, 5, 9}));
    advance_block_mark(s);
    EXPECT_EQ(std::vector<int>({static_cast<int>(s.block_mark), s.block_x0, s.block_y0, s.block_x1, s.block_y1}),
              std::vector<int>({0, 0, 0, 15, 15}));
}

}  // namespace
}  // namespace fonedit::testing
