/*
 * Sets up the headless program for the drawing tests: the constructor installs the default fonts,
 * selects one, has the program compute its layout and compares that with the expected geometry.
 * The sample and counting helpers then work on bitmaps of the selected size.
 */
#include "ui/ui_fixture.h"

#include <stdexcept>

#include "support/unifont.h"

namespace fonedit::ui_test {

// dir_ is declared before rig_, so its path exists when rig_ is built.
Screen::Screen(int font) : rig_(dir_.path()) {
    ProgramProbe p = program();
    p.fonts() = default_font_table();
    p.state().current_font = static_cast<uint8_t>(font);
    // Takes no font argument, so the font table and current_font must be set first.
    p.set_up_font_geometry(AuxView::kClear);
    // The screen positions the drawing tests rely on, as the layout gives them.
    const FontDescriptor& d = p.fonts()[font];
    const ScreenLayout s = p.screen_layout();
    const ScreenGeometry& at = testing::geometry_of(d.width, d.height);
    EXPECT_EQ(s.cell_size, 2);
    EXPECT_EQ(s.grid_left, at.grid_left);
    EXPECT_EQ(s.grid_top, at.grid_top);
    EXPECT_EQ(s.main_preview_x, at.main_x);
    EXPECT_EQ(s.main_preview_y, at.main_y);
    EXPECT_EQ(s.aux_preview_x, at.aux_x);
    EXPECT_EQ(s.aux_preview_y, at.aux_y);
}

void Screen::load_sample(GlyphBitmap& bitmap, char32_t hanzi, char32_t latin) {
    EditorState& s = state();
    const bool square = s.width() == s.height();
    const testing::UnifontGlyph g = testing::unifont_glyph(square ? hanzi : latin);
    if (g.width == 0) throw std::invalid_argument("no Unifont glyph for this code");
    bitmap.fill(0);
    // Each dot samples the source at its scaled position: at width 24, x = 23 reads column 23 * 16
    // / 24 = 15 of a 16-wide glyph.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.set_dot(bitmap, x, y, g.bit(x * g.width / s.width(), y * 16 / s.height()));
}

int Screen::set_dot_count(const GlyphBitmap& bitmap) {
    int n = 0;
    for (int y = 0; y < state().height(); ++y)
        for (int x = 0; x < state().width(); ++x) n += state().dot(bitmap, x, y);
    return n;
}

}  // namespace fonedit::ui_test
