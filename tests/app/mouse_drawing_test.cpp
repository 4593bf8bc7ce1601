/*
 * Plays scripted mouse reports into the editor and checks which dots change, where the cursor goes
 * and what the screen shows. at() turns a dot into a pointer position, the script is queued on the
 * rig, and mouse_poll() reads it and acts on the glyph in memory. Left sets dots, right clears
 * them, and with no button down the cursor just follows the pointer. The fixture's tests run once
 * for each glyph geometry, so positions come from the layout or a table by font. The mouse has to
 * be reset and fitted to the grid before polling.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "editor/editing_fixture.h"

namespace fonedit::testing {
namespace {

class MouseDrawing : public EditingTest {
protected:
    // The glyph is loaded first, so that the grid is there when the pointer is confined to it and
    // the cursor is drawn on top.
    void SetUp() override {
        ed.load(glyph);
        p.mouse_reset();
        p.mouse_fit_to_grid();
        show_cursor(p.surface(), p.state(), p.screen_layout(), p.colours(), 0,
                    0);  // as the editor loop leaves it before a wait
    }

    // A key-script mouse line with the pointer inside the cell of dot (x, y).
    std::string at(int x, int y, const char* buttons) {
        // An offset of (8, 6) stays well inside a cell of 16 by 16 pixels, so rounding at an edge
        // cannot pick the neighbouring dot.
        std::ostringstream line;
        line << "mouse " << ed.layout().cell_left(x) + 8 << ' ' << ed.layout().cell_top(y) + 6 << ' ' << buttons
             << '\n';
        return line.str();
    }
    std::vector<int> cursor() const { return {s.cursor_x, s.cursor_y}; }
    std::vector<int> pointer() {
        MouseState& m = p.platform().mouse.state();
        return {m.x(), m.y()};
    }
    // A dot of row `y` whose value is `on` in the sample glyph.
    int column_with(int y, bool on) {
        for (int x = 0; x < ed.width(); ++x)
            if (glyph.at(x, y) == on) return x;
        ADD_FAILURE() << "row " << y << " has no such dot";
        return 0;
    }
};

// Without a driver, polling must ignore the mouse lines: the same press at (343, 168) would
// otherwise fall on dot (5, 6) and change the glyph or set the modified flag.
TEST(MouseReset, UsesTheDriverOnlyWhenOneIsPresent) {
    Editor with(kChs16, true), without(kChs16, false);
    with.program().mouse_reset();
    without.program().mouse_reset();
    EXPECT_EQ(with.program().mouse_present(), 1);
    EXPECT_EQ(without.program().mouse_present(), 0);

    without.load(without.sample());
    without.rig().keys("mouse 343 168 left\nmouse 343 168 none\n");
    without.program().mouse_poll();
    EXPECT_EQ(without.main_view(), without.sample());
    EXPECT_FALSE(without.state().modified);
}

TEST_P(MouseDrawing, ThePointerIsConfinedToTheGrid) {
    struct Limits {
        int font, min_x, max_x, min_y, max_y;
    };
    // The limits keep the pointer within the outermost cells. For CHS16 the last column starts at
    // 256 + 15 * 16 = 496, and the limit of 508 lies inside it.
    const Limits table[] = {{kChs16, 256, 508, 65, 318}, {kAsc12x24, 288, 476, 1, 382}, {kChs24, 192, 572, 1, 382}};
    const Limits* want = nullptr;
    for (const Limits& l : table)
        if (l.font == GetParam().font) want = &l;
    ASSERT_NE(want, nullptr);
    MouseDriver& mouse = p.platform().mouse;
    EXPECT_EQ(pointer(), std::vector<int>({want->min_x + 1, want->min_y + 1})) << "starts on the top left dot";
    // The opposite corners of the 640 by 480 screen, both outside the grid. Each status() call
    // below takes one report and must return it pulled in to the nearest limit.
    ed.rig().keys("mouse 0 0 none\nmouse 639 479 none\n");
    MouseDriver::Status st = mouse.status();
    EXPECT_EQ(std::vector<int>({st.x, st.y}), std::vector<int>({want->min_x, want->min_y}));
    st = mouse.status();
    EXPECT_EQ(std::vector<int>({st.x, st.y}), std::vector<int>({want->max_x, want->max_y}));
    // The far limit must still belong to the last dot, not to one past it.
    p.mouse_track(st.x, st.y);
    EXPECT_EQ(cursor(), std::vector<int>({ed.width() - 1, ed.height() - 1}));
}

TEST_P(MouseDrawing, WithNoButtonTheCursorFollowsThePointer) {
    ed.rig().keys(at(5, 6, "none"));
    p.mouse_poll();
    EXPECT_EQ(cursor(), std::vector<int>({5, 6}));
    EXPECT_TRUE(ed.screen_shows(glyph, true));
    // The label counts from 1, so the cursor at (5, 6) reads "06 07".
    EXPECT_NE(std::strstr(p.labels().line(), "06 07"), nullptr) << "row 10 shows the new position";
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(ed.main_view(), glyph);
}

TEST(MouseTrack, PointerPixelToDotIn16Dots) {
    Editor ed(kChs16);
    ed.program().mouse_reset();
    ed.program().mouse_fit_to_grid();
    // With the grid's corner at (256, 65), this gives (343 - 256) / 16 = 5 and (168 - 65) / 16 =
    // 6, both rounded down.
    ed.program().mouse_track(343, 168);
    EXPECT_EQ(ed.state().cursor_x, 5);
    EXPECT_EQ(ed.state().cursor_y, 6);
}

TEST_P(MouseDrawing, PressingSetsOrClearsTheDotUnderThePointer) {
    struct Press {
        const char* button;
        bool start_on;
        bool end_on;
    };
    // A button sets a value and does not toggle it: left on a set dot leaves it set, right on a
    // clear one leaves it clear.
    const Press presses[] = {
        {"left", false, true}, {"left", true, true}, {"right", true, false}, {"right", false, false}};
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.button) + (press.start_on ? " on a set dot" : " on a clear dot"));
        ed.load(glyph);
        const int y = ed.height() / 2, x = column_with(y, press.start_on);
        // The press is reported twice before the release, as in the strokes below. A second report
        // that shows both buttons would turn it into a press that changes no dot.
        ed.rig().keys(at(x, y, press.button) + at(x, y, press.button) + at(x, y, "none"));
        p.mouse_poll();
        DotPicture expected = glyph;
        expected.set(x, y, press.end_on);
        EXPECT_EQ(ed.main_view(), expected);
        EXPECT_TRUE(ed.screen_shows(expected, true));
        EXPECT_EQ(cursor(), std::vector<int>({x, y}));
        EXPECT_TRUE(s.modified);
    }
}

// Dots change only where the pointer is seen: a fast stroke skips dots.
TEST_P(MouseDrawing, AStrokeSetsOnlyTheDotsThePointerIsSeenOver) {
    ed.rig().keys(at(5, 6, "left") + at(5, 6, "left") + at(6, 6, "left") + at(8, 6, "left") +
                  at(8, 9, "left") + at(8, 9, "none"));
    p.mouse_poll();
    DotPicture expected = glyph;
    // Dot (7, 6) and dots (8, 7) and (8, 8) lie on the way but were never reported, so they keep
    // their values. The first pair gives the list its element type, which the bare braces after it
    // take over.
    for (auto [x, y] : {std::pair{5, 6}, {6, 6}, {8, 6}, {8, 9}}) expected.set(x, y, true);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_TRUE(ed.screen_shows(expected, true));
    EXPECT_EQ(cursor(), std::vector<int>({8, 9}));
    EXPECT_TRUE(ed.rig().input.empty());
}

TEST_P(MouseDrawing, ARightStrokeClearsAndShowsTheBackground) {
    // On a full glyph each cleared dot is visible; on the sample glyph a dot might have been clear
    // already.
    const DotPicture full = solid(ed.width(), ed.height());
    ed.load(full);
    ed.rig().keys(at(1, 1, "right") + at(1, 1, "right") + at(2, 1, "right") + at(2, 4, "right") +
                  at(2, 4, "none"));
    p.mouse_poll();
    DotPicture expected = full;
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {2, 4}}) expected.set(x, y, false);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_TRUE(ed.screen_shows(expected, true));
}

TEST_P(MouseDrawing, BothButtonsOrTheMiddleOneChangeNoDot) {
    // The second and fourth scripts start as an ordinary press; the first report alone must not
    // draw, or the dot would already have changed when the other button joins.
    const std::string scripts[] = {
        at(5, 6, "both") + at(5, 6, "both") + at(5, 6, "none"),
        at(5, 6, "left") + at(5, 6, "both") + at(5, 6, "none"),  // the second button joins at once
        at(5, 6, "middle"),
        at(5, 6, "right") + at(5, 6, "both") + at(5, 6, "none"),
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        ed.load(glyph);
        // Put away from (5, 6), so that a cursor following the pointer during the press would be
        // noticed.
        s.cursor_x = s.cursor_y = 0;
        ed.rig().keys(script);
        p.mouse_poll();
        EXPECT_EQ(ed.main_view(), glyph);
        EXPECT_EQ(cursor(), std::vector<int>({0, 0}));
        // once the buttons are up the cursor follows the pointer again
        ed.rig().keys(at(5, 6, "none"));
        p.mouse_poll();
        EXPECT_EQ(cursor(), std::vector<int>({5, 6}));
        EXPECT_TRUE(ed.rig().input.empty());
    }
}

TEST_P(MouseDrawing, AfterAKeyThePointerIsPutOnTheCursorCell) {
    ed.rig().keys(at(7, 2, "none"));
    p.mouse_poll();
    s.cursor_x = 3, s.cursor_y = 4;  // an arrow key moved it
    // Without this the pointer would still be over dot (7, 2), and the next poll would pull the
    // cursor back there.
    p.mouse_follow_cursor(3, 4);
    // The pointer goes one pixel inside the cell's top left corner. For CHS16 and dot (3, 4) that
    // is (256 + 48 + 1, 65 + 64 + 1) = (305, 130).
    EXPECT_EQ(pointer(), std::vector<int>({ed.layout().grid_left + 16 * 3 + 1, ed.layout().grid_top + 16 * 4 + 1}));
    ed.rig().keys("key Space\n");  // the next key waits while the mouse is polled
    p.mouse_poll();
    EXPECT_EQ(cursor(), std::vector<int>({3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Libraries, MouseDrawing, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
