// A fresh headless program with one of the three glyph geometries set up
// for drawing, real glyph data from Unifont, and pixel checks of text
// cells and rectangles against the system's own text glyphs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/test_rig.h"

namespace fonedit::ui_test {

// A Unifont glyph (8 or 16 dots wide, 16 high).
struct UnifontGlyph {
    int width = 0;
    uint8_t rows[16][2] = {};
    bool at(int x, int y) const { return rows[y][x / 8] & (0x80 >> (x % 8)); }
};
UnifontGlyph unifont_glyph(char32_t code);

struct Geometry {
    const char* name;
    int font;  // FontIndex
};
// 16x16 (CHS16), 12x24 print arrangement (ASC12x24), 24x24 (CHS24).
extern const Geometry kGeometries[3];
std::string geometry_name(const ::testing::TestParamInfo<Geometry>& info);

class Screen {
public:
    explicit Screen(int font = kChs16);

    ProgramProbe program() { return rig_.probe(); }
    EditorState& state() { return rig_.probe().state(); }
    const ColorScheme& colours() { return rig_.probe().colours(); }
    testing::TestRig& rig() { return rig_; }
    const DisplaySurface& surface() { return rig_.surface; }
    const testing::TempDir& dir() const { return dir_; }
    uint8_t pixel(int x, int y) const { return rig_.pixel(x, y); }

    // A real glyph of the open geometry in `bitmap`: a Hanzi scaled to the
    // square sizes, a Latin capital scaled to 12x24.
    void load_sample(GlyphBitmap& bitmap, char32_t hanzi = U'\u554A', char32_t latin = U'R');
    int set_dot_count(const GlyphBitmap& bitmap);

    // Bells sounded while `action` runs (headless bells are BEL bytes on stderr).
    template <typename Action>
    int bells_during(Action action) {
        ::testing::internal::CaptureStderr();
        try {
            action();
        } catch (...) {
            ::testing::internal::GetCapturedStderr();  // end the capture before the error goes on
            throw;
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        int n = 0;
        for (char c : err) n += c == '\a';
        return n;
    }

private:
    testing::TempDir dir_;
    testing::TestRig rig_;
};

// Pixel checks. Text is GB2312; each glyph pixel must be `fg` and every
// other pixel of its cells `bg`.
::testing::AssertionResult text_shows(const DisplaySurface& s, int row, int column, const std::string& gb, int fg,
                                      int bg);
::testing::AssertionResult area_is(const DisplaySurface& s, int x1, int y1, int x2, int y2, int colour);
// Text cells (row, first..last column) all of one colour.
::testing::AssertionResult cells_are(const DisplaySurface& s, int row, int first_column, int last_column, int colour);

}  // namespace fonedit::ui_test
