// A fresh headless program with one of the three glyph geometries set up
// for drawing by the program's own code, on a blank screen, for the tests
// of what the screen's functions draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/geometry.h"
#include "support/library_editor.h"
#include "support/screen_checks.h"
#include "support/test_rig.h"

namespace fonedit::ui_test {

using testing::area_is;
using testing::cells_are;
using testing::geometry_name;
using testing::kGeometries;
using testing::ScreenGeometry;
using testing::text_shows;

class Screen {
public:
    explicit Screen(int font = kChs16);

    ProgramProbe program() { return rig_.probe(); }
    EditorState& state() { return program().state(); }
    ScreenLayout layout() { return program().screen_layout(); }
    const ColorScheme& colours() { return program().colours(); }
    testing::TestRig& rig() { return rig_; }
    const DisplaySurface& surface() { return rig_.surface; }
    const testing::TempDir& dir() const { return dir_; }
    uint8_t pixel(int x, int y) const { return rig_.pixel(x, y); }

    // A real glyph of the open geometry in `bitmap`: a Hanzi scaled to the
    // square sizes, a Latin capital scaled to 12x24.
    void load_sample(GlyphBitmap& bitmap, char32_t hanzi = U'\u554A', char32_t latin = U'R');
    int set_dot_count(const GlyphBitmap& bitmap);

    template <typename Action>
    int bells_during(Action action) {
        return testing::bells_during(action);
    }

private:
    testing::TempDir dir_;
    testing::TestRig rig_;
};

}  // namespace fonedit::ui_test
