// A fresh headless program with one of the three glyph geometries set up
// and real glyph data in the main view, to compare what the commands give
// with pictures (editor/picture.h) worked out in the tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/picture.h"
#include "support/test_rig.h"

namespace fonedit::testing {

// Dots of `bitmap` in the open library's arrangement.
Picture picture_of(const EditorState& s, const GlyphBitmap& bitmap);
// The colour in the middle of the magnified cell of dot (x, y).
int cell_colour(ProgramProbe p, int x, int y);
// Every cell and main preview pixel shows `expected`: block colours inside
// the block rectangle while a block is marked, the cursor colour on the
// cursor cell when `with_cursor`.
::testing::AssertionResult screen_shows(ProgramProbe p, const Picture& expected, bool with_cursor = false);
::testing::AssertionResult aux_preview_shows(ProgramProbe p, const Picture& expected);

class Editor {
public:
    explicit Editor(int font, bool with_mouse = true);

    ProgramProbe program() { return rig_.probe(); }
    EditorState& state() { return rig_.probe().state(); }
    TestRig& rig() { return rig_; }
    int width() { return state().grid_width; }
    int height() { return state().grid_height; }

    // A real glyph of this library's size: a Hanzi for the square
    // libraries, a Latin letter for the 12x24 one. `second` gives another.
    Picture sample(bool second = false);
    // Puts `p` into the main view and the restore copy and draws the views
    // as they stand after opening.
    void load(const Picture& p);
    void load_aux(const Picture& p);
    Picture main_view();
    Picture aux_view();

    // The screen's view of dot (x, y): its magnified cell and preview pixels.
    int cell_colour(int x, int y);
    int main_preview_pixel(int x, int y);
    int aux_preview_pixel(int x, int y);
    ::testing::AssertionResult screen_shows(const Picture& expected, bool with_cursor = false) {
        return testing::screen_shows(program(), expected, with_cursor);
    }
    ::testing::AssertionResult aux_preview_shows(const Picture& expected) {
        return testing::aux_preview_shows(program(), expected);
    }

    // Counts the bells sounded while `action` runs.
    template <typename Action>
    int bells_during(Action action) {
        ::testing::internal::CaptureStderr();
        action();
        std::string err = ::testing::internal::GetCapturedStderr();
        int n = 0;
        for (char c : err) n += (c == '\a');
        return n;
    }

private:
    TempDir dir_;
    TestRig rig_;
};

// A test run on each of the three geometries, with a real glyph loaded
// into the main view.
class EditingTest : public ::testing::TestWithParam<Library> {
protected:
    Editor ed{GetParam().font};
    ProgramProbe p = ed.program();
    EditorState& s = ed.state();
    Picture glyph = ed.sample();

    void SetUp() override { ed.load(glyph); }
    void cursor_to(int x, int y) {
        s.cursor_x = static_cast<int16_t>(x);
        s.cursor_y = static_cast<int16_t>(y);
    }
};

}  // namespace fonedit::testing
