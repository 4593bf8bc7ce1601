// A fresh headless program with a library of each of the three glyph
// geometries opened through its own code, and real glyph data in the
// main view, to compare what the commands give with pictures worked out
// in the tests (support/dot_picture.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/session_commands.h"
#include "support/dot_picture.h"
#include "support/geometry.h"
#include "support/library_editor.h"

namespace fonedit::testing {

// Dots of `bitmap` in the open library's arrangement.
DotPicture picture_of(const EditorState& s, const GlyphBitmap& bitmap);
// The colour in the middle of the magnified cell of dot (x, y).
int cell_colour(ProgramProbe p, int x, int y);
// Every cell and main preview pixel shows `expected`: block colours inside
// the block rectangle while a block is marked, the cursor colour on the
// cursor cell when `with_cursor`.
::testing::AssertionResult screen_shows(ProgramProbe p, const DotPicture& expected, bool with_cursor = false);
::testing::AssertionResult aux_preview_shows(ProgramProbe p, const DotPicture& expected);

class Editor {
public:
    explicit Editor(int font, bool with_mouse = true);

    ProgramProbe program() { return lib_.program(); }
    EditorSession& session() { return program().session(); }
    EditorState& state() { return program().state(); }
    ScreenLayout layout() { return program().screen_layout(); }
    TestRig& rig() { return lib_.rig(); }
    int width() { return state().width(); }
    int height() { return state().height(); }

    // A real glyph of this library's size: a Hanzi for the square
    // libraries, a Latin letter for the 12x24 one. `second` gives another.
    DotPicture sample(bool second = false);
    // Puts `p` into the main view and the restore copy and draws the views
    // as they stand after opening.
    void load(const DotPicture& p);
    void load_aux(const DotPicture& p);
    DotPicture main_view();
    DotPicture aux_view();

    // The screen's view of dot (x, y): its magnified cell and preview pixels.
    int cell_colour(int x, int y);
    int main_preview_pixel(int x, int y);
    int aux_preview_pixel(int x, int y);
    ::testing::AssertionResult screen_shows(const DotPicture& expected, bool with_cursor = false) {
        return testing::screen_shows(program(), expected, with_cursor);
    }
    ::testing::AssertionResult aux_preview_shows(const DotPicture& expected) {
        return testing::aux_preview_shows(program(), expected);
    }

    // An editing command on the session, then the screen's one paint of
    // what it returned: what the editor's loop does for a bound key.
    template <typename Command>
    Damage edit(Command command) {
        const Damage damage = command(session());
        paint_damage(damage);
        return damage;
    }
    void paint_damage(const Damage& damage);

    template <typename Action>
    int bells_during(Action action) {
        return testing::bells_during(action);
    }

private:
    LibraryEditor lib_;
};

// A test run on each of the three geometries, with a real glyph loaded
// into the main view.
class EditingTest : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    Editor ed{GetParam().font};
    ProgramProbe p = ed.program();
    EditorState& s = ed.state();
    DotPicture glyph = ed.sample();

    void SetUp() override { ed.load(glyph); }
    template <typename Command>
    Damage edit(Command command) {
        return ed.edit(command);
    }
    void cursor_to(int x, int y) {
        s.cursor_x = static_cast<int16_t>(x);
        s.cursor_y = static_cast<int16_t>(y);
    }
};

}  // namespace fonedit::testing
