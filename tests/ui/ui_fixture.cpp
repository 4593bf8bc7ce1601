#include "ui/ui_fixture.h"

#include <stdexcept>

#include "platform/text_glyphs.h"
#include "support/unifont.h"

namespace fonedit::ui_test {

namespace {

struct Placement {
    int width, height;
    int16_t grid_left, grid_top;
    int16_t main_x, main_y, aux_x, aux_y;
};

const Placement kPlacements[] = {
    {16, 16, 255, 64, 32, 258, 32, 280},
    {12, 24, 287, 0, 34, 246, 34, 276},
    {24, 24, 191, 0, 28, 246, 28, 276},
};

const Placement& placement_for(int width, int height) {
    for (const Placement& p : kPlacements)
        if (p.width == width && p.height == height) return p;
    throw std::invalid_argument("no placement for this glyph size");
}

}  // namespace

UnifontGlyph unifont_glyph(char32_t code) {
    const std::vector<uint8_t> bytes = testing::unifont_bytes(code);
    if (bytes.empty()) throw std::invalid_argument("no Unifont glyph for this code");
    UnifontGlyph g;
    g.width = bytes.size() == 32 ? 16 : 8;
    const int bytes_per_row = g.width / 8;
    for (int y = 0; y < 16; ++y)
        for (int b = 0; b < bytes_per_row; ++b) g.rows[y][b] = bytes[static_cast<size_t>(y * bytes_per_row + b)];
    return g;
}

const Geometry kGeometries[3] = {{"Square16", kChs16}, {"Ascii12x24", kAsc12x24}, {"Square24", kChs24}};

std::string geometry_name(const ::testing::TestParamInfo<Geometry>& info) { return info.param.name; }

Screen::Screen(int font) : rig_(dir_.path()) {
    ProgramProbe p = rig_.probe();
    p.fonts() = default_font_table();
    p.state().current_font = static_cast<uint8_t>(font);
    p.set_up_font_geometry(1);
    // The screen positions the drawing tests rely on, as the layout gives them.
    const FontDescriptor& d = p.fonts()[font];
    const EditorState& s = p.state();
    const Placement& at = placement_for(d.width, d.height);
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
    const bool square = s.grid_width == s.grid_height;
    const UnifontGlyph g = unifont_glyph(square ? hanzi : latin);
    bitmap.fill(0);
    for (int y = 0; y < s.grid_height; ++y)
        for (int x = 0; x < s.grid_width; ++x)
            s.set_dot(bitmap, x, y, g.at(x * g.width / s.grid_width, y * 16 / s.grid_height));
}

int Screen::set_dot_count(const GlyphBitmap& bitmap) {
    int n = 0;
    for (int y = 0; y < state().grid_height; ++y)
        for (int x = 0; x < state().grid_width; ++x) n += state().dot(bitmap, x, y);
    return n;
}

namespace {

// The glyph rows (16 of `width` dots) the text system draws for the text
// at byte i, and how many bytes it takes.
const uint8_t* glyph_at(const std::string& gb, std::size_t i, int* width, std::size_t* bytes) {
    const auto b = [&](std::size_t k) { return static_cast<uint8_t>(gb[k]); };
    if (i + 1 < gb.size() && b(i) >= 0xA1 && b(i) <= 0xFE && b(i + 1) >= 0xA1 && b(i + 1) <= 0xFE) {
        *width = 16;
        *bytes = 2;
        return hanzi_glyph(b(i) - 0xA0, b(i + 1) - 0xA0);
    }
    *width = 8;
    *bytes = 1;
    return byte_glyph(b(i));
}

}  // namespace

::testing::AssertionResult text_shows(const DisplaySurface& s, int row, int column, const std::string& gb, int fg,
                                      int bg) {
    int x0 = 8 * (column - 1);
    const int y0 = 16 * (row - 1);
    for (std::size_t i = 0; i < gb.size();) {
        int width;
        std::size_t bytes;
        const uint8_t* rows = glyph_at(gb, i, &width, &bytes);
        if (!rows) return ::testing::AssertionFailure() << "no glyph for the text at byte " << i;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) {
                const bool on = rows[y * (width / 8) + x / 8] & (0x80 >> (x % 8));
                const int want = on ? fg : bg;
                const int got = s.pixel(x0 + x, y0 + y);
                if (got != want)
                    return ::testing::AssertionFailure()
                           << "row " << row << " byte " << i << ": pixel (" << x0 + x << ", " << y0 + y << ") is "
                           << got << ", expected " << want;
            }
        x0 += width;
        i += bytes;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult area_is(const DisplaySurface& s, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (s.pixel(x, y) != colour)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(s.pixel(x, y))
                                                     << ", expected " << colour;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult cells_are(const DisplaySurface& s, int row, int first_column, int last_column, int colour) {
    return area_is(s, 8 * (first_column - 1), 16 * (row - 1), 8 * last_column - 1, 16 * row - 1, colour);
}

}  // namespace fonedit::ui_test
