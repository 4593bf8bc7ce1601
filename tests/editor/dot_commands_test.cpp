/*
 * Checks the commands that change dots in the main view: flipping one dot, inverting, filling,
 * clearing and mirroring an area, turning the glyph and restoring it. A test loads a known glyph,
 * sets the cursor or block directly in the editor state, runs a command and compares the main
 * view, and often the screen, with a picture changed by the same rule. Most tests run for each
 * shape in kGeometries, because turning depends on whether the glyph is square.
 */
#include <gtest/gtest.h>

#include "editor/editing_fixture.h"

namespace fonedit::testing {
namespace {

class DotCommands : public EditingTest {
protected:
    // Writes the block straight into the state, without the toggle command, so the views have to
    // be redrawn here: screen_shows expects block colours wherever the state has a mark. State 0
    // is no block, 1 an anchor, 2 a marked block.
    void mark(GlyphRect r, int state = 2) {
        s.block_mark = static_cast<BlockMark>(state);
        s.block_x0 = static_cast<int16_t>(r.x0);
        s.block_y0 = static_cast<int16_t>(r.y0);
        s.block_x1 = static_cast<int16_t>(r.x1);
        s.block_y1 = static_cast<int16_t>(r.y1);
        p.redraw_views();
    }
    GlyphRect whole() { return {0, 0, ed.width() - 1, ed.height() - 1}; }
};

TEST_P(DotCommands, SpaceFlipsTheCursorDotAndShowsIt) {
    ASSERT_GT(glyph.count(), 20);
    DotPicture expected = glyph;
    // The expected picture carries over from round to round, so the second visit to (5, 6) must
    // put that dot back as it was.
    for (auto [x, y] : {std::pair{0, 0}, {5, 6}, {ed.width() - 1, ed.height() - 1}, {5, 6}}) {
        s.cursor_x = static_cast<int16_t>(x);
        s.cursor_y = static_cast<int16_t>(y);
        // Cleared in each round, so that each flip has to set it again.
        s.modified = false;
        edit(commands::toggle_dot);
        expected.set(x, y, !expected.at(x, y));
        EXPECT_EQ(ed.main_view(), expected);
        EXPECT_TRUE(ed.screen_shows(expected));
        EXPECT_TRUE(s.modified);
    }
}

TEST(DotCommandsPrintArrangement, SpaceFlipsTheBitOfTheStoredColumn) {
    Editor ed(kAsc12x24);
    ed.load(ed.sample());
    GlyphBitmap before = ed.state().main_view;
    ed.state().cursor_x = 3;
    ed.state().cursor_y = 5;
    ed.edit(commands::toggle_dot);
    // Dots are stored here by column, 24 rows in 3 bytes, so column 3 starts at byte 3 * 3 = 9.
    // The top row is the highest bit, and 0x80 >> 5 is 0x04.
    before[9] ^= 0x04;  // column 3 of 3 bytes, row 5 in its first byte
    EXPECT_EQ(ed.state().main_view, before);
}

// Pairs a command with a function that builds the wanted picture from the untouched glyph and the
// rectangle.
struct BlockCase {
    const char* name;
    EditCommand command;
    DotPicture (*expect)(const DotPicture&, GlyphRect);
};

const BlockCase kBlockCases[] = {
    {"invert", commands::invert_dots, [](const DotPicture& p, GlyphRect r) { return inverted(p, r); }},
    {"fill", commands::fill_dots, [](const DotPicture& p, GlyphRect r) { return painted(p, r, true); }},
    {"clear", commands::clear_dots, [](const DotPicture& p, GlyphRect r) { return painted(p, r, false); }},
    {"mirror", commands::mirror_dots, [](const DotPicture& p, GlyphRect r) { return mirrored(p, r); }},
};

// The same four commands act on the whole glyph, a marked block, the lone
// anchor dot and a block one column wide.
TEST_P(DotCommands, BlockCommandsActOnTheBlockGlyphRectangleOnly) {
    struct Area {
        const char* name;
        int marked;
        GlyphRect rect;
    };
    // The state must agree with the rectangle: no mark goes with the whole glyph, and an anchor
    // with two equal corners.
    const Area areas[] = {
        {"whole glyph", 0, whole()},
        {"block (2,3)-(6,5)", 2, {2, 3, 6, 5}},
        {"anchor only", 1, {4, 7, 4, 7}},
        {"one column", 2, {3, 1, 3, 9}},
        {"bottom right corner", 2, {ed.width() - 3, ed.height() - 4, ed.width() - 1, ed.height() - 1}},
    };
    for (const BlockCase& c : kBlockCases) {
        for (const Area& area : areas) {
            SCOPED_TRACE(std::string(c.name) + " on " + area.name);
            // Each case starts from the same glyph with the flag cleared. The block is marked
            // afterwards, so its redraw shows the new dots.
            ed.load(glyph);
            mark(area.rect, area.marked);
            edit(c.command);
            const DotPicture expected = c.expect(glyph, area.rect);
            EXPECT_EQ(ed.main_view(), expected);
            EXPECT_TRUE(ed.screen_shows(expected));
            EXPECT_TRUE(s.modified);
        }
    }
}

TEST_P(DotCommands, InvertTouchesExactlyTheFifteenDotsOfTheBlock) {
    mark({2, 3, 6, 5});
    edit(commands::invert_dots);
    // Counts the dots directly instead of using the inverted helper. Columns 2 to 6 and rows 3 to
    // 5 make 5 * 3 = 15, which confirms that both corners belong to the block.
    int changed = 0;
    const DotPicture now = ed.main_view();
    for (int y = 0; y < ed.height(); ++y)
        for (int x = 0; x < ed.width(); ++x) changed += now.at(x, y) != glyph.at(x, y);
    EXPECT_EQ(changed, 15);
}

TEST_P(DotCommands, CommandsThatChangeNothingStillMarkTheGlyphModified) {
    // Loading also makes the empty glyph the one to restore, so neither the clearing nor the
    // restoring below changes a dot.
    ed.load(DotPicture(ed.width(), ed.height()));
    edit(commands::clear_dots);
    EXPECT_TRUE(s.modified);
    s.modified = false;
    edit(commands::restore_glyph);
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(ed.main_view().count(), 0);
}

TEST_P(DotCommands, RotateTurnsTheWholeGlyphAndComesBackToTheStart) {
    const bool square = ed.width() == ed.height();
    // A quarter turn fits only a square glyph, and four of them come back to the start. The other
    // shapes are turned by half, so two are enough.
    const int turns_to_start = square ? 4 : 2;
    DotPicture expected = glyph;
    for (int turn = 1; turn <= turns_to_start; ++turn) {
        edit(commands::rotate_glyph);
        expected = square ? quarter_turned(expected) : half_turned(expected);
        EXPECT_EQ(ed.main_view(), expected) << "after turn " << turn;
        EXPECT_TRUE(ed.screen_shows(expected));
    }
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_TRUE(s.modified);
}

TEST_P(DotCommands, RotateMovesTheCornersAsDescribed) {
    const int r = ed.width() - 1, b = ed.height() - 1;
    // One corner stays clear, so a turn the other way or a mirroring would give a different
    // picture.
    DotPicture corners(ed.width(), ed.height());
    corners.set(0, 0, true);
    corners.set(r, 0, true);
    corners.set(r, b, true);
    ed.load(corners);
    edit(commands::rotate_glyph);
    DotPicture expected(ed.width(), ed.height());
    if (ed.width() == ed.height()) {
        expected.set(0, b, true);  // top left to bottom left
        expected.set(0, 0, true);  // top right to top left
        expected.set(r, 0, true);  // bottom right to top right
    } else {
        // A half turn sends (x, y) to (r - x, b - y): top left to bottom right, top right to
        // bottom left, and bottom right to top left.
        expected.set(r, b, true);
        expected.set(0, b, true);
        expected.set(0, 0, true);
    }
    EXPECT_EQ(ed.main_view(), expected);
}

TEST_P(DotCommands, RotateIgnoresAndKeepsAMarkedBlock) {
    mark({1, 2, 5, 8});
    edit(commands::rotate_glyph);
    const DotPicture expected = ed.width() == ed.height() ? quarter_turned(glyph) : half_turned(glyph);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_EQ(s.block_mark, BlockMark::kMarked);
    EXPECT_EQ(std::vector<int>({s.block_x0, s.block_y0, s.block_x1, s.block_y1}), std::vector<int>({1, 2, 5, 8}));
    EXPECT_TRUE(ed.screen_shows(expected));
}

TEST_P(DotCommands, RestoreBringsBackTheGlyphAsLastRead) {
    edit(commands::fill_dots);
    s.cursor_x = 2;
    edit(commands::toggle_dot);
    edit(commands::rotate_glyph);
    // Makes sure the three edits left a difference, or the restore would prove nothing. It must go
    // back past all of them, not just the last.
    ASSERT_NE(ed.main_view(), glyph);
    edit(commands::restore_glyph);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_TRUE(ed.screen_shows(glyph));
}

INSTANTIATE_TEST_SUITE_P(Libraries, DotCommands, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
