// The grid is drawn band by band for speed; it must leave exactly the
// screen (and the surface's colour and pen) of the plain order: the interior
// filled, every line across, every line down, then every set cell.
#include <cstring>

#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

// The plain order, on a copy of the screen as it was before.
void draw_grid_in_plain_order(DisplaySurface& s, const EditorState& st, const ColorScheme& c) {
    const ScreenLayout at = ScreenLayout::for_glyph(st.layout);
    const int p = at.pitch(), w = st.width(), h = st.height();
    const int left = at.grid_left, top = at.grid_top, right = at.grid_right(), bottom = at.grid_bottom();
    s.set_color(c.dots_bg);
    s.rectangle(RectStyle::kFill, left + 1, top + 1, right - 1, bottom - 1);
    s.set_color(c.grid_fg ^ c.dots_bg);
    for (int i = 1; i < h; ++i) {
        s.move_to(left + 1, top + p * i);
        s.line_to(right - 1, top + p * i);
    }
    for (int j = 1; j < w; ++j) {
        s.move_to(left + p * j, top + 1);
        s.line_to(left + p * j, bottom - 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!st.dot(st.main_view, x, y)) continue;
            const bool marked = st.in_block(x, y);
            s.set_color(marked ? c.mark_fg : c.dots_fg);
            s.rectangle(RectStyle::kFill, left + p * x + 1, top + p * y + 1, left + p * x + p - 1, top + p * y + p - 1);
        }
}

struct Case {
    ScreenGeometry geometry;
    bool block;       // a marked block, whose set cells take the mark colour
    bool last_empty;  // the last row of dots empty, so the last cell is not in the last band
    bool masked = false;  // a fill mask left set: every row of the interior fill differs
};

constexpr uint8_t kStripes[8] = {0xFF, 0x00, 0xAA, 0x55, 0x0F, 0xF0, 0x01, 0x80};

class GridBandOrder : public ::testing::TestWithParam<Case> {};

TEST_P(GridBandOrder, SameScreenAsThePlainOrder) {
    Screen screen(GetParam().geometry.font);
    ProgramProbe p = screen.program();
    EditorState& s = screen.state();
    screen.load_sample(s.main_view);
    if (GetParam().last_empty)
        for (int x = 0; x < s.width(); ++x) s.set_dot(s.main_view, x, s.height() - 1, false);
    if (GetParam().block) {
        s.block_mark = BlockMark::kMarked;
        s.block_x0 = 2, s.block_y0 = 3, s.block_x1 = 9, s.block_y1 = 11;
    }
    p.redraw_all();  // frames, labels and previews around the grid
    p.surface().set_color(5);
    if (GetParam().masked) p.surface().set_fill_mask(kStripes);

    DisplaySurface plain = screen.rig().surface;
    draw_grid_in_plain_order(plain, s, screen.colours());
    draw_grid(p.surface(), p.state(), p.screen_layout(), p.colours());

    // A line on from the pen shows where each left it.
    p.surface().line_to(5, 470);
    plain.line_to(5, 470);

    const DisplaySurface& banded = screen.surface();
    EXPECT_EQ(banded.color(), plain.color());
    for (int y = 0; y < DisplaySurface::kHeight; ++y)
        for (int x = 0; x < DisplaySurface::kWidth; ++x)
            ASSERT_EQ(banded.pixel(x, y), plain.pixel(x, y)) << "pixel (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, GridBandOrder,
                         ::testing::Values(Case{kGeometries[0], false, false}, Case{kGeometries[1], false, true},
                                           Case{kGeometries[2], false, false}, Case{kGeometries[2], true, true},
                                           Case{kGeometries[0], true, false}, Case{kGeometries[2], false, false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.geometry.name) + (info.param.block ? "Block" : "") +
                                    (info.param.last_empty ? "LastRowEmpty" : "") + (info.param.masked ? "Masked" : "");
                         });

}  // namespace
}  // namespace fonedit::ui_test
