/*
 * Draws the editor's grid, frames, previews and cursor on a headless screen and compares the
 * pixels with colours worked out from the editor state. GridScreen holds the expectations: it
 * reads dots, block and cursor from the state and positions from the layout, then has area_is look
 * at the surface. A test changes the state first, calls a drawing function, and checks afterwards;
 * the checks read the state as it is at that moment, so a change made after drawing would shift
 * what they expect. Some corners and colours are written as plain numbers, to hold the layout and
 * colour scheme themselves to account.
 */
#include <ostream>
#include <string>

#include "format/gb2312.h"
#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

// Where the screen shows the editor state: magnified cells, lines, frames
// and the two previews, computed from the geometry of the open library.
class GridScreen : public Screen {
public:
    using Screen::Screen;

    int pitch() { return layout().pitch(); }
    int grid_right() { return layout().grid_right(); }
    int grid_bottom() { return layout().grid_bottom(); }

    // The whole square of cell (x, y) is `colour`.
    ::testing::AssertionResult cell_is(int x, int y, int colour) {
        // The left and top lines belong to the grid, not to the cell. At a pitch of 16 the checked
        // square is 15 by 15 pixels, from left + 1 to left + 15.
        const int left = layout().cell_left(x), top = layout().cell_top(y);
        return area_is(surface(), left + 1, top + 1, left + pitch() - 1, top + pitch() - 1, colour);
    }

    // The colour of a cell without the cursor: being in the block picks the mark pair, and the dot
    // picks foreground or background within it.
    int normal_colour(int x, int y) {
        const bool set = state().dot(state().main_view, x, y);
        if (state().in_block(x, y)) return set ? colours().mark_fg : colours().mark_bg;
        return set ? colours().dots_fg : colours().dots_bg;
    }

    ::testing::AssertionResult every_cell_shows_main_view(bool with_cursor) {
        for (int y = 0; y < state().height(); ++y)
            for (int x = 0; x < state().width(); ++x) {
                int want = normal_colour(x, y);
                // The cursor is expected as an XOR on the cell's own colour, so it differs between
                // set and clear dots and between marked and unmarked cells.
                if (with_cursor && x == state().cursor_x && y == state().cursor_y) want ^= colours().cursor_mode();
                auto r = cell_is(x, y, want);
                if (!r) return r << " (cell " << x << ", " << y << ")";
            }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult lines_are(int colour) {
        const EditorState& s = state();
        const ScreenLayout at = layout();
        // Starts at 1 and stops before the height because the outer edges belong to the frame,
        // which has another colour. Sixteen rows of dots give 15 lines, the first at grid_top + 16
        // for a pitch of 16. The ends stay one pixel inside the frame for the same reason.
        for (int i = 1; i < s.height(); ++i) {
            auto r = area_is(surface(), at.grid_left + 1, at.grid_top + pitch() * i, grid_right() - 1,
                             at.grid_top + pitch() * i, colour);
            if (!r) return r << " (row line " << i << ")";
        }
        for (int j = 1; j < s.width(); ++j) {
            auto r = area_is(surface(), at.grid_left + pitch() * j, at.grid_top + 1, at.grid_left + pitch() * j,
                             grid_bottom() - 1, colour);
            if (!r) return r << " (column line " << j << ")";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult border_is(int x1, int y1, int x2, int y2, int colour) {
        // Four sides one pixel thick, with the corners inclusive and covered twice. What lies
        // inside is not looked at, so a frame can be checked around any content.
        for (auto r : {area_is(surface(), x1, y1, x2, y1, colour), area_is(surface(), x1, y2, x2, y2, colour),
                       area_is(surface(), x1, y1, x1, y2, colour), area_is(surface(), x2, y1, x2, y2, colour)})
            if (!r) return r;
        return ::testing::AssertionSuccess();
    }

    // Dots in aux_fg on aux_bg, one background column right of the glyph,
    // and the frame around both.
    ::testing::AssertionResult preview_shows(const GlyphBitmap& bitmap, int px, int py) {
        const int w = state().width(), h = state().height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int want = state().dot(bitmap, x, y) ? colours().aux_fg : colours().aux_bg;
                auto r = area_is(surface(), px + x, py + y, px + x, py + y, want);
                if (!r) return r << " (preview dot " << x << ", " << y << ")";
            }
        // This extra column makes the frame wider than the glyph: with px = 32 and 16 dots, the
        // dots end at 47, the column is 48 and the frame's right side 49. Below the glyph there is
        // no such row, so the frame's bottom is at py + h.
        auto r = area_is(surface(), px + w, py, px + w, py + h - 1, colours().aux_bg);
        if (!r) return r << " (background column)";
        return border_is(px - 1, py - 1, px + w + 1, py + h, colours().border_fg);
    }
};

// Inclusive pixel corners of the three frames, written out instead of taken from ScreenLayout, so
// that a mistake in the layout cannot hide in the expectation.
struct FrameCase {
    ScreenGeometry geometry;
    int grid_x1, grid_y1, grid_x2, grid_y2;
    int main_x1, main_y1, main_x2, main_y2;
    int aux_x1, aux_y1, aux_x2, aux_y2;
};
// GoogleTest finds this by argument type and prints the name for a failing case instead of the
// struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.geometry.name; }

// The grid spans 16 pixels a dot: 255 + 16 * 16 = 511 for sixteen columns, 287 + 12 * 16 = 479 for
// twelve and 191 + 24 * 16 = 575 for twenty-four. Each is centred on x = 383, the middle of the
// pane from 127 to 639.
const FrameCase kFrames[] = {
    {kGeometries[0], 255, 64, 511, 320, 31, 257, 49, 274, 31, 279, 49, 296},
    {kGeometries[1], 287, 0, 479, 384, 33, 245, 47, 270, 33, 275, 47, 300},
    {kGeometries[2], 191, 0, 575, 384, 27, 245, 53, 270, 27, 275, 53, 300},
};

class FullRedraw : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FullRedraw, DrawsGridFramesCellsPreviewsAndCursorFromRealGlyph) {
    const FrameCase& c = GetParam();
    GridScreen screen(c.geometry.font);
    EditorState& st = screen.state();
    screen.load_sample(st.main_view);
    // With a blank glyph the cell and preview checks would pass without one foreground dot being
    // drawn, so the sample has to have a fair number.
    ASSERT_GT(screen.set_dot_count(st.main_view), 20);
    // Inside the narrowest glyph, 12 dots wide, so one position serves all the geometries.
    st.cursor_x = 3;
    st.cursor_y = 5;

    screen.program().redraw_all();

    const int border = screen.colours().border_fg;
    if (c.grid_y2 > 383) {
        // The last row of cells covers the pane's bottom edge under the grid.
        EXPECT_TRUE(area_is(screen.surface(), 127, 0, 639, 0, border));
        EXPECT_TRUE(area_is(screen.surface(), 127, 0, 127, 383, border));
        EXPECT_TRUE(area_is(screen.surface(), 639, 0, 639, 383, border));
        // The bottom edge is checked in two pieces, left and right of the grid, because the cells
        // between them replace it.
        EXPECT_TRUE(area_is(screen.surface(), 127, 383, c.grid_x1 - 1, 383, border));
        EXPECT_TRUE(area_is(screen.surface(), c.grid_x2 + 1, 383, 639, 383, border));
        // Row 23 begins at y = 16 * 23 = 368, so its inside runs from 369 to 383 and its last
        // pixel row falls on the pane's edge. The cursor is elsewhere, which leaves the plain
        // colour to expect.
        EXPECT_TRUE(area_is(screen.surface(), c.grid_x1 + 1, 383, c.grid_x1 + 15, 383, screen.normal_colour(0, 23)));
    } else {
        EXPECT_TRUE(screen.border_is(127, 0, 639, 383, border)) << "pane";
    }
    EXPECT_TRUE(screen.border_is(c.main_x1, c.main_y1, c.main_x2, c.main_y2, border)) << "main preview frame";
    EXPECT_TRUE(screen.border_is(c.aux_x1, c.aux_y1, c.aux_x2, c.aux_y2, border)) << "aux preview frame";
    // The 24-dot-high grids end one pixel below the pane.
    EXPECT_TRUE(screen.border_is(c.grid_x1, c.grid_y1, c.grid_x2, c.grid_y2, border)) << "grid frame";
    // The same XOR gives the 7 that later tests write as a number.
    EXPECT_TRUE(screen.lines_are(screen.colours().grid_fg ^ screen.colours().dots_bg));
    EXPECT_TRUE(screen.every_cell_shows_main_view(true));
    EXPECT_TRUE(screen.preview_shows(st.main_view, screen.layout().main_preview_x, screen.layout().main_preview_y));
    EXPECT_TRUE(screen.preview_shows(st.aux_view, screen.layout().aux_preview_x, screen.layout().aux_preview_y))
        << "empty aux view";
}

INSTANTIATE_TEST_SUITE_P(Geometries, FullRedraw, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.geometry.name); });

TEST(FullRedraw, FirstCellOfTheSixteenDotGrid) {
    GridScreen screen(kChs16);
    screen.state().main_view[0] = 0x80;  // dot (0, 0)
    screen.program().redraw_all();
    // redraw_all leaves the cursor shown; hiding it brings the cell back to its plain dot colour.
    hide_cursor(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
                screen.program().colours(), 0, 0);
    // The grid's corner is at (255, 64), so the first cell's inside is x 256 to 270 and y 65 to
    // 79, and the next line stands at 255 + 16 = 271.
    EXPECT_TRUE(area_is(screen.surface(), 256, 65, 270, 79, screen.colours().dots_fg));
    EXPECT_TRUE(area_is(screen.surface(), 271, 65, 271, 79, 7)) << "line right of the cell";
}

TEST(FullRedraw, ShowsMarkedBlockInBlockColours) {
    GridScreen screen(kChs24);
    EditorState& st = screen.state();
    screen.load_sample(st.main_view);
    st.block_mark = BlockMark::kMarked;
    st.block_x0 = 4, st.block_y0 = 6, st.block_x1 = 15, st.block_y1 = 20;
    // The last cell of the glyph, outside the block, so cursor and mark colours do not mix in one
    // cell.
    st.cursor_x = 23, st.cursor_y = 23;
    screen.program().redraw_all();
    EXPECT_TRUE(screen.every_cell_shows_main_view(true));
}

TEST(DrawFrames, CrossPatternCoversThePaneOutsideTheFrames) {
    GridScreen screen(kChs16);
    draw_frames(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
                screen.program().colours());
    // Left of the grid: the pattern over what the pane held (black).
    int pattern_pixels = 0;
    // One tile of 8 by 8 pixels, between the pane's edge at x = 127 and the grid's at 255, so no
    // frame line runs through it. Of its 64 pixels 14 belong to the pattern.
    for (int y = 8; y < 16; ++y)
        for (int x = 136; x < 144; ++x) {
            const int p = screen.pixel(x, y);
            EXPECT_TRUE(p == 0 || p == screen.colours().grid_fg) << x << ", " << y;
            pattern_pixels += p == screen.colours().grid_fg;
        }
    EXPECT_EQ(pattern_pixels, 14);
}

TEST(DrawFrames, NoPatternForSixtyFourDotGlyphs) {
    GridScreen screen(kChs16);
    EditorState& st = screen.state();
    st.layout = GlyphLayout{64, 64, false};  // cells of one pitch, the grid from the pane's left edge
    draw_frames(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
                screen.program().colours());
    // The limits leave out the pane's own border at x 127 and 639 and y 0 and 383. The assertion
    // stops at the first wrong pixel, where an EXPECT could report nearly 200,000.
    for (int y = 1; y < 383; ++y)
        for (int x = 128; x < 639; ++x)
            ASSERT_NE(screen.pixel(x, y), screen.colours().grid_fg) << x << ", " << y;
}

TEST(ClearGridPane, BlanksThePaneDownToRow319) {
    GridScreen screen(kChs16);
    DisplaySurface& s = screen.rig().surface;
    // Colour 9 over the whole screen serves as a witness: where it is still found after the call,
    // nothing was drawn. Column 126 and row 320 lie just outside the cleared part and must keep
    // it.
    s.set_color(9);
    s.rectangle(RectStyle::kFill, 0, 0, 639, 479);
    clear_grid_pane(screen.program().surface(), screen.program().colours());
    EXPECT_TRUE(area_is(s, 127, 0, 639, 319, screen.colours().screen_bg));
    EXPECT_TRUE(area_is(s, 126, 0, 126, 319, 9));
    EXPECT_TRUE(area_is(s, 127, 320, 639, 320, 9));
}

// The expected cursor colour is a number rather than a result of cursor_mode(), so a change of the
// colour scheme needs new numbers here.
struct CursorCase {
    const char* name;
    bool set;
    bool in_block;
    int cursor_colour;
};
void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class CursorColour : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorColour, XorsTheCellColourWithGridAndAuxColours) {
    const CursorCase& c = GetParam();
    GridScreen screen(kChs16);
    EditorState& st = screen.state();
    st.set_dot(st.main_view, 5, 7, c.set);
    // The commas make one statement of it, so all five assignments depend on the `if`. Block
    // corners are inclusive: equal corners mark a single cell.
    if (c.in_block) st.block_mark = BlockMark::kMarked, st.block_x0 = 5, st.block_y0 = 7, st.block_x1 = 5, st.block_y1 = 7;
    ProgramProbe p = screen.program();
    draw_grid(p.surface(), p.state(), p.screen_layout(), p.colours());

    show_cursor(p.surface(), p.state(), p.screen_layout(), p.colours(), 5, 7);
    EXPECT_TRUE(screen.cell_is(5, 7, c.cursor_colour));
    // Two ways of taking the cursor off are tried in turn, drawing the cell plain and hide_cursor.
    // Both must leave the colour the cell had before, so the cursor is shown again in between.
    draw_cell(p.surface(), p.state(), p.screen_layout(), p.colours(), 5, 7, CellLook::kPlain);
    EXPECT_TRUE(screen.cell_is(5, 7, screen.normal_colour(5, 7)));
    show_cursor(p.surface(), p.state(), p.screen_layout(), p.colours(), 5, 7);
    hide_cursor(p.surface(), p.state(), p.screen_layout(), p.colours(), 5, 7);
    EXPECT_TRUE(screen.cell_is(5, 7, screen.normal_colour(5, 7)));
}

// One XOR value serves all four cases, so 11 ^ 13 = 6 is also the XOR of dots_fg and dots_bg, and
// 8 ^ 12 = 4 that of mark_fg and mark_bg.
INSTANTIATE_TEST_SUITE_P(Cases, CursorColour,
                         ::testing::Values(CursorCase{"SetDot", true, false, 11}, CursorCase{"ClearDot", false, false, 13},
                                           CursorCase{"SetDotInBlock", true, true, 8},
                                           CursorCase{"ClearDotInBlock", false, true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCell, IgnoresDotsOutsideTheGlyph) {
    GridScreen screen(kChs16);
    draw_grid(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
              screen.program().colours());
    const uint8_t before = screen.pixel(screen.grid_right() + 8, 100);
    // Columns run from 0 to 15 here: 16 is the first past the right edge, and -1 below is the one
    // before the left edge.
    draw_cell(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
              screen.program().colours(), 16, 0, CellLook::kPlain);
    draw_cell(screen.program().surface(), screen.program().state(), screen.program().screen_layout(),
              screen.program().colours(), -1, 3, CellLook::kPlain);
    EXPECT_EQ(screen.pixel(screen.grid_right() + 8, 100), before);
    EXPECT_TRUE(screen.lines_are(7));
}

TEST(DrawBlockCells, RedrawsOnlyTheBlockRectangle) {
    GridScreen screen(kAsc12x24);
    EditorState& st = screen.state();
    screen.load_sample(st.main_view);
    ProgramProbe p = screen.program();
    draw_grid(p.surface(), p.state(), p.screen_layout(), p.colours());

    // Marked only after the grid was drawn, so the screen still has the dot colours and the mark
    // colours can come only from draw_block_cells. The cursor was never drawn, hence `false` in
    // the checks.
    st.block_mark = BlockMark::kMarked;
    st.block_x0 = 2, st.block_y0 = 3, st.block_x1 = 8, st.block_y1 = 17;
    draw_block_cells(p.surface(), p.state(), p.screen_layout(), p.colours());
    EXPECT_TRUE(screen.every_cell_shows_main_view(false));

    // Unmarked again: redrawing the same rectangle restores the dot colours.
    st.block_mark = BlockMark::kNone;
    // The corners are still in the state, so the call covers columns 2 to 8 and rows 3 to 17
    // although nothing is marked.
    draw_block_cells(p.surface(), p.state(), p.screen_layout(), p.colours());
    EXPECT_TRUE(screen.every_cell_shows_main_view(false));
}

TEST(PartialRedraw, RedrawsGridMainPreviewAndCodeOnly) {
    GridScreen screen(kChs24);
    EditorState& st = screen.state();
    screen.load_sample(st.main_view);
    screen.load_sample(st.aux_view, U'\u6C49');
    ProgramProbe p = screen.program();
    p.redraw_all();

    // Changed after the full redraw, so the screen shows the old glyph until redraw_views replaces
    // it in the grid and the main preview.
    screen.load_sample(st.main_view, U'\u5B57');
    // 55 54 is the GB2312 code of the character just loaded, and the text check at the end looks
    // for it.
    st.current_qu = 55, st.current_wei = 54;
    DisplaySurface& s = screen.rig().surface;
    // Two witness pixels, one in the aux preview and one on the pane's left edge. They survive
    // only if redraw_views leaves those parts alone.
    s.plot_pixel(screen.layout().aux_preview_x + 1, screen.layout().aux_preview_y + 1, 9);
    s.plot_pixel(127, 200, 9);
    p.redraw_views();

    EXPECT_TRUE(screen.every_cell_shows_main_view(false)) << "the cursor is not drawn";
    EXPECT_TRUE(screen.lines_are(7));
    EXPECT_TRUE(screen.preview_shows(st.main_view, screen.layout().main_preview_x, screen.layout().main_preview_y));
    EXPECT_EQ(screen.pixel(screen.layout().aux_preview_x + 1, screen.layout().aux_preview_y + 1), 9)
        << "aux preview not redrawn";
    EXPECT_EQ(screen.pixel(127, 200), 9) << "frames not redrawn";
    // Three wide and eight narrow characters fill columns 1 to 14. The closing space makes the
    // check include a blank cell after the number.
    EXPECT_TRUE(text_shows(s, 9, 1, utf8_to_gb2312("区位码: 55 54 ").value(), 7, 0));
}

}  // namespace
}  // namespace fonedit::ui_test
