/*
 * Lets editor tests load glyphs as dot pictures and read back what the state and the screen hold.
 * Loading converts a picture to the bitmap of the current layout, stores it in the state and
 * repaints, so the state and the screen agree before a command runs. The checks go the other way:
 * they work out the colour each dot should have from the state and the colour scheme, and compare
 * it with pixels of the drawing surface.
 */
#include "editor/editing_fixture.h"

#include <sstream>

#include "ui/paint.h"

namespace fonedit::testing {

// The library has to be put in place before it can be opened, and the glyph size used below is
// known only after that. A wrong grid position is reported as a failure, but construction goes on.
Editor::Editor(int font, bool with_mouse) : lib_(LibraryEditor::Settings{with_mouse, false}) {
    lib_.put_library(font, 1);
    lib_.open(font);
    // The layout's own places, not only the program's.
    const ScreenGeometry& g = geometry_of(state().width(), state().height());
    EXPECT_EQ(layout().grid_left, g.grid_left);
    EXPECT_EQ(layout().grid_top, g.grid_top);
}

void Editor::paint_damage(const Damage& damage) {
    ProgramProbe p = program();
    paint(damage, p.session(), p.screen_layout(), PaintTarget{p.labels(), p.font(), p.colours()});
}

DotPicture Editor::sample(bool second) {
    // Square shapes get Chinese characters and narrow ones Latin letters. The two samples differ,
    // so one can serve as the ground for the other.
    if (width() == height()) return unifont_picture(second ? U'\u5B57' : U'\u6C49', width(), height());
    return unifont_picture(second ? U'g' : U'R', width(), height());
}

void Editor::load(const DotPicture& p) {
    state().main_view = bitmap_of(state().layout, p);
    // The restore command goes back to this copy, so it has to match the loaded glyph. Painting
    // comes last, when the state is complete.
    state().saved_glyph = state().main_view;
    state().modified = false;
    paint_damage(Damage::views_and_aux());
}

void Editor::load_aux(const DotPicture& p) {
    state().aux_view = bitmap_of(state().layout, p);
    // Draws the aux preview alone; the main view, its saved copy and the modified flag stay as
    // they are.
    draw_aux_preview(program().surface(), state(), layout(), program().colours());
}

DotPicture picture_of(const EditorState& s, const GlyphBitmap& bitmap) { return picture_of(s.layout, bitmap); }

DotPicture Editor::main_view() { return picture_of(state(), state().main_view); }
DotPicture Editor::aux_view() { return picture_of(state(), state().aux_view); }

// The qualifier is needed: inside the class, the member of the same name hides the free function.
int Editor::cell_colour(int x, int y) { return testing::cell_colour(program(), x, y); }

int Editor::main_preview_pixel(int x, int y) {
    return rig().pixel(layout().main_preview_x + x, layout().main_preview_y + y);
}

int Editor::aux_preview_pixel(int x, int y) {
    return rig().pixel(layout().aux_preview_x + x, layout().aux_preview_y + y);
}

int cell_colour(ProgramProbe p, int x, int y) {
    const ScreenLayout at = p.screen_layout();
    // Samples the middle of the cell, half a pitch in from its left and top, so that lines along
    // the edges do not count.
    return p.surface().pixel(at.cell_left(x) + at.pitch() / 2, at.cell_top(y) + at.pitch() / 2);
}

::testing::AssertionResult screen_shows(ProgramProbe p, const DotPicture& expected, bool with_cursor) {
    const ColorScheme& c = p.colours();
    const EditorState& s = p.state();
    const ScreenLayout at = p.screen_layout();
    std::ostringstream faults;
    int fault_count = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const bool on = expected.at(x, y);
            const bool in_block =
                s.block_mark != BlockMark::kNone && x >= s.block_x0 && x <= s.block_x1 && y >= s.block_y0 && y <= s.block_y1;
            // Block colours replace the normal ones, and the cursor is then combined by exclusive
            // or with whichever colour is there. The preview shows neither, so its colour depends
            // on the dot alone.
            int cell = in_block ? (on ? c.mark_fg : c.mark_bg) : (on ? c.dots_fg : c.dots_bg);
            if (with_cursor && x == s.cursor_x && y == s.cursor_y) cell ^= (c.grid_fg | c.aux_fg);
            const int preview = on ? c.aux_fg : c.aux_bg;
            const int shown_cell = cell_colour(p, x, y);
            const int shown_preview = p.surface().pixel(at.main_preview_x + x, at.main_preview_y + y);
            if (shown_cell != cell || shown_preview != preview) {
                // All wrong dots are counted, but only the first five are described, to keep the
                // message readable when a whole glyph is wrong.
                if (++fault_count <= 5)
                    faults << " dot (" << x << ", " << y << "): cell " << shown_cell << " want " << cell
                           << ", preview " << shown_preview << " want " << preview << ";";
            }
        }
    }
    if (fault_count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault_count << " dots shown wrongly:" << faults.str();
}

::testing::AssertionResult aux_preview_shows(ProgramProbe p, const DotPicture& expected) {
    const ColorScheme& c = p.colours();
    const EditorState& s = p.state();
    const ScreenLayout at = p.screen_layout();
    int fault_count = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            fault_count += p.surface().pixel(at.aux_preview_x + x, at.aux_preview_y + y) !=
                           (expected.at(x, y) ? c.aux_fg : c.aux_bg);
    if (fault_count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault_count << " aux preview pixels wrong";
}

}  // namespace fonedit::testing
