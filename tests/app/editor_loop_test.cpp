/*
 * Runs the editor loop on scripted keys and checks the cursor, the dots, the screen pixels, the
 * beeps and the ways out of the loop. Tests of single commands go through run_keys, which lets the
 * script run dry inside the loop and then looks at the state left behind. Tests of leaving call
 * the loop directly, so it has to return by itself, and an empty input queue afterwards shows that
 * it did not return too early.
 */
#include <gtest/gtest.h>

#include "support/library_editor.h"
#include "ui/texts.h"

namespace fonedit {
namespace {

using testing::LibraryEditor;

// Runs the editor loop on keys; the script ends with a confirmed Esc (and
// a "no" to the save question when `modified` is expected).
void run_keys(ProgramProbe p, testing::TestRig& rig, const std::string& keys) {
    // Nothing is added to the script here. Once it is used up, InputExhausted breaks out of the
    // loop and is swallowed, leaving the editor as the last key left it. The probe is passed by
    // value, yet callers read the effects through their own copy, so copies must refer to one
    // program.
    rig.keys(keys);
    try {
        p.run_editor_loop();
    } catch (const InputExhausted&) {
    }
}

struct EditorLoop : ::testing::Test {
    LibraryEditor lib;
};

TEST_F(EditorLoop, ArrowsWrapAroundInEachGlyphSize) {
    // Positions are counted from (0,0). In the 12 by 24 row with four keys, KP4 goes to column 11,
    // KP6 wraps to 0, the next KP6 gives 1, and KP8 wraps from row 0 to 23.
    struct Case {
        int font;
        const char* keys;
        int x, y;
    } cases[] = {
        {kChs16, "key Left\n", 15, 0},
        {kChs16, "key Up\n", 0, 15},
        {kChs16, "key Up\nkey Down\nkey KP2\n", 0, 1},
        {kAsc12x24, "key Left\n", 11, 0},
        {kAsc12x24, "key Up\n", 0, 23},
        {kAsc12x24, "key KP4\nkey KP6\nkey KP6\nkey KP8\n", 1, 23},
        {kChs24, "key Left\nkey Left\n", 22, 0},
    };
    for (const Case& c : cases) {
        // Opening anew for each case puts the cursor back at the origin and clears the modified
        // flag.
        ProgramProbe p = lib.open_new(c.font, 50);
        run_keys(p, lib.rig(), c.keys);
        EXPECT_EQ(p.state().cursor_x, c.x) << c.keys;
        EXPECT_EQ(p.state().cursor_y, c.y) << c.keys;
        EXPECT_FALSE(p.state().modified);
    }
}

TEST_F(EditorLoop, ShiftArrowCopiesTheOldDotToTheNewOne) {
    for (const int font : {kChs16, kAsc12x24, kChs24}) {
        ProgramProbe p = lib.open_new(font, 50);
        EditorState& s = p.state();
        // Starts from an empty glyph, so that the dots set next are the only ones and a copied dot
        // can be told from one that was there before.
        s.main_view.fill(0);
        s.set_dot(s.main_view, 3, 5, true);
        s.set_dot(s.main_view, 5, 5, true);
        s.cursor_x = 3;
        s.cursor_y = 5;
        run_keys(p, lib.rig(), "key Shift+Right\n");
        EXPECT_TRUE(s.dot(s.main_view, 4, 5));
        EXPECT_TRUE(s.dot(s.main_view, 3, 5)) << "the old dot stays";
        EXPECT_TRUE(s.modified);
        // The preview draws one pixel per dot, so dot (4,5) shows at offset (4,5) from its corner.
        EXPECT_EQ(
            p.platform().surface.pixel(p.screen_layout().main_preview_x + 4, p.screen_layout().main_preview_y + 5),
            p.colours().aux_fg);
        // From a clear dot the move erases.
        s.cursor_x = 6;
        // Column 6 is clear, so moving left copies a clear dot over the set one in column 5.
        run_keys(p, lib.rig(), "key Shift+Left\n");
        EXPECT_FALSE(s.dot(s.main_view, 5, 5));
        EXPECT_EQ(
            p.platform().surface.pixel(p.screen_layout().main_preview_x + 5, p.screen_layout().main_preview_y + 5),
            p.colours().aux_bg);
        // Shift+Left at column 0 copies into the last column of the row.
        s.cursor_x = 0;
        // The dot must be set first, since the wrapped move copies whatever column 0 holds.
        s.set_dot(s.main_view, 0, 5, true);
        run_keys(p, lib.rig(), "key Shift+Left\n");
        EXPECT_TRUE(s.dot(s.main_view, s.width() - 1, 5));
    }
}

TEST_F(EditorLoop, ShiftDownInThePrintArrangementSetsTheNextBitOfTheColumn) {
    ProgramProbe p = lib.open_new(kAsc12x24, 10);
    EditorState& s = p.state();
    s.main_view.fill(0);
    // This arrangement stores columns of three bytes, 24 rows at eight to a byte, with the top row
    // in the highest bit. Column 3 therefore starts at byte 9, and copying row 0 to row 1 adds
    // 0x40 to 0x80, giving 0xC0.
    s.main_view[3 * 3] = 0x80;  // column 3, row 0
    s.cursor_x = 3;
    run_keys(p, lib.rig(), "key Shift+Down\n");
    EXPECT_EQ(s.main_view[9], 0xC0);
}

TEST_F(EditorLoop, UnboundKeysOnlyBeep) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    const auto before = p.state().main_view;
    ::testing::internal::CaptureStderr();
    run_keys(p, lib.rig(), "key Ctrl-Break\nkey 0x4737\nkey a\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // One bell character for each of the three keys.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\a'), 3);
    EXPECT_EQ(p.state().main_view, before);
}

TEST_F(EditorLoop, EscAsksAndOnlyYesLeaves) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    // Each Esc asks, and the next key answers. Here n, a second Esc and x all keep the editor
    // open, and the capital Y leaves.
    lib.rig().keys("key Esc\nkey n\nkey Esc\nkey Esc\nkey Esc\nkey x\nkey Esc\nkey Y\n");
    p.run_editor_loop();
    EXPECT_TRUE(lib.rig().input.empty());
}

TEST_F(EditorLoop, LeavingAModifiedGlyphAsksUntilYesOrNo) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    const std::string before = lib.file_bytes();
    // Space changes the glyph, so the y that confirms leaving brings up the save question. Esc and
    // x do not answer it; n does, and the file must stay as it was.
    lib.rig().keys("key Space\nkey Esc\nkey y\nkey Esc\nkey x\nkey n\n");
    p.run_editor_loop();
    EXPECT_TRUE(lib.rig().input.empty());
    EXPECT_EQ(lib.file_bytes(), before);
}

TEST_F(EditorLoop, F10EndsThroughLeaveEditorWhichIsResetAfterwards) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    lib.rig().keys("key F10\nkey n\nkey F10\nkey y\n");
    p.run_editor_loop();
    EXPECT_TRUE(lib.rig().input.empty());
    EXPECT_FALSE(p.state().leave_editor);
}

TEST_F(EditorLoop, ClockIsDrawnOnTheFirstWaitAndWhenTheMinuteChanges) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    DisplaySurface& screen = p.platform().surface;
    const auto clock_region = [&] {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 80; x < 120; ++x) pixels.push_back(screen.pixel(x, y));
        return pixels;
    };
    // A mouse line over the cursor dot keeps the wait from finding a key.
    const auto one_wait = [&] { run_keys(p, lib.rig(), "mouse 257 66 none\n"); };
    one_wait();
    const auto first = clock_region();
    EXPECT_GT(std::count(first.begin(), first.end(), 7), 20);
    // The mark lies inside the clock area, so it survives exactly as long as the clock is not
    // redrawn.
    screen.plot_pixel(80, 0, 9);  // a mark that a redraw would wipe
    one_wait();
    EXPECT_EQ(screen.pixel(80, 0), 9) << "same minute: not drawn again";
    // Moving the clock to another minute must cause a redraw, which sets the marked pixel to 0 and
    // changes the digits.
    lib.rig().clock.set({12, 35, 0});
    one_wait();
    EXPECT_EQ(screen.pixel(80, 0), 0);
    EXPECT_NE(clock_region(), first);
}

}  // namespace
}  // namespace fonedit
