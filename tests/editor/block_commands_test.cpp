/*
 * Runs the block mark, copy, cut and paste commands through a running editor and compares the
 * outcome with pictures worked out separately by helpers such as cut_out and pasted. The
 * parameterised tests run once for each glyph shape in kGeometries; the two at the end build
 * editors of their own because they need particular shapes. The mark and its corners live in the
 * editor state s and the copied dots in the program's clipboard, so a test can set the block by
 * hand or by toggling the mark at two cursor places. Corners are inclusive throughout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editing_fixture.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

class BlockCommands : public EditingTest {
protected:
    // Puts the mark state first, then left, top, right and bottom, so one comparison covers them
    // all. The state counts 0 for no block, 1 for an anchor alone and 2 for a marked block.
    std::vector<int> block() const { return {static_cast<int>(s.block_mark), s.block_x0, s.block_y0, s.block_x1, s.block_y1}; }

    // Pixels of colour `colour` in text row 25 between two text columns.
    int row25_pixels(int first_col, int last_col, int colour) {
        // Columns count from 1 and are 8 pixels wide, both ends included: 17 to 65 covers x 128 to
        // 519. Text row 25 covers y 384 to 399.
        int n = 0;
        for (int y = 24 * 16; y < 25 * 16; ++y)
            for (int x = (first_col - 1) * 8; x < last_col * 8; ++x) n += ed.rig().pixel(x, y) == colour;
        return n;
    }
};

TEST_P(BlockCommands, F6CyclesAnchorBlockAndNoBlock) {
    const ColorScheme& c = p.colours();
    cursor_to(9, 7);
    edit(commands::toggle_block_mark);
    EXPECT_EQ(block(), std::vector<int>({1, 9, 7, 9, 7}));
    EXPECT_STREQ(p.labels().line(), texts::kHintRow25Block);
    EXPECT_GT(row25_pixels(17, 65, c.mark_bg ^ 0x0E), 0);
    cursor_to(3, 12);  // the anchor does not follow the cursor
    EXPECT_TRUE(ed.screen_shows(glyph)) << "only the anchor in the block colours";

    edit(commands::toggle_block_mark);
    // The cursor went left and down from (9, 7) to (3, 12), so the x values must be swapped while
    // the y values stay in order.
    EXPECT_EQ(block(), std::vector<int>({2, 3, 7, 9, 12}));
    EXPECT_TRUE(ed.screen_shows(glyph));
    EXPECT_EQ(s.block_x1 - s.block_x0 + 1, 7);
    EXPECT_EQ(s.block_y1 - s.block_y0 + 1, 6);

    edit(commands::toggle_block_mark);
    // The third toggle must not leave old corners behind: without a mark they span the whole
    // glyph. The paste test below writes the same values back by hand when it drops a mark
    // directly.
    EXPECT_EQ(block(), std::vector<int>({0, 0, 0, ed.width() - 1, ed.height() - 1}));
    EXPECT_STREQ(p.labels().line(), texts::kHintRow25);
    EXPECT_EQ(row25_pixels(1, 80, c.mark_bg ^ 0x0E), 0) << "block hint gone";
    EXPECT_GT(row25_pixels(1, 16, c.helpbar_fg | 3), 0);
    EXPECT_GT(row25_pixels(66, 80, c.helpbar_fg | 3), 0);
    EXPECT_TRUE(ed.screen_shows(glyph)) << "normal colours everywhere";
    EXPECT_FALSE(s.modified);
}

TEST_P(BlockCommands, CornersAreSortedWhicheverWayTheCursorWent) {
    struct Case {
        int ax, ay, cx, cy;
        std::vector<int> want;
    };
    // Anchor first, then the cursor at the second toggle. The first three rows describe one
    // rectangle from different corners, so they must give the same block.
    const Case cases[] = {
        {2, 3, 6, 9, {2, 2, 3, 6, 9}},
        {6, 9, 2, 3, {2, 2, 3, 6, 9}},
        {6, 3, 2, 9, {2, 2, 3, 6, 9}},
        {5, 5, 5, 5, {2, 5, 5, 5, 5}},  // F6 twice without moving: one dot
    };
    for (const Case& k : cases) {
        s.block_mark = BlockMark::kNone;
        cursor_to(k.ax, k.ay);
        edit(commands::toggle_block_mark);
        cursor_to(k.cx, k.cy);
        edit(commands::toggle_block_mark);
        EXPECT_EQ(block(), k.want);
        // A third toggle drops the mark, so the next case starts by setting an anchor again.
        edit(commands::toggle_block_mark);
    }
}

TEST_P(BlockCommands, CopyWithoutBlockThenPasteAtOriginGivesTheGlyphBack) {
    edit(commands::copy_block);
    EXPECT_EQ(p.clipboard().clip_width, ed.width());
    EXPECT_EQ(p.clipboard().clip_height, ed.height());
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(ed.main_view(), glyph);
    // A different glyph gives the paste something to overwrite. Loading also clears the modified
    // flag, so the flag checked at the end comes from the paste alone.
    ed.load(ed.sample(true));
    cursor_to(0, 0);
    edit(commands::paste_block);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_TRUE(ed.screen_shows(glyph));
    EXPECT_TRUE(s.modified);
}

TEST_P(BlockCommands, PasteIsOpaqueAndCutOffAtTheEdges) {
    const DotPicture other = ed.sample(true);
    s.block_mark = BlockMark::kMarked;
    s.block_x0 = 2, s.block_y0 = 4, s.block_x1 = 5, s.block_y1 = 8;  // 4 x 5
    edit(commands::copy_block);
    const DotPicture clip = cut_out(glyph, 2, 4, 5, 8);
    // Both kinds of dot are needed in the 20 copied: without clear ones, an opaque paste would
    // look the same as one that only sets dots.
    ASSERT_GT(clip.count(), 0);
    ASSERT_LT(clip.count(), 20) << "the block must hold clear dots too";
    s.block_mark = BlockMark::kNone;
    s.block_x0 = s.block_y0 = 0, s.block_x1 = s.width() - 1, s.block_y1 = s.height() - 1;

    const DotPicture full = solid(ed.width(), ed.height());
    struct Spot {
        int x, y;
    };
    // On the full ground each clear dot of the clip must show as a hole. The first spot leaves
    // room for two columns and three rows, the second for the whole 4 x 5 clip, and the last for
    // its top left dot alone.
    for (const DotPicture& ground : {other, full}) {
        for (Spot at : {Spot{ed.width() - 2, ed.height() - 3}, Spot{0, 0}, Spot{ed.width() - 1, ed.height() - 1}}) {
            ed.load(ground);
            cursor_to(at.x, at.y);
            edit(commands::paste_block);
            const DotPicture expected = pasted(ground, clip, at.x, at.y);
            EXPECT_EQ(ed.main_view(), expected) << "pasted at " << at.x << "," << at.y;
            EXPECT_TRUE(ed.screen_shows(expected));
        }
    }
    // a second paste of the same clipboard still works
    edit(commands::paste_block);
    EXPECT_EQ(ed.main_view(), pasted(full, clip, ed.width() - 1, ed.height() - 1));
}

TEST_P(BlockCommands, PasteBeforeAnyCopyOnlyMarksModified) {
    // No dot is written, yet the flag is set: the command counts as an edit even when the
    // clipboard is empty.
    edit(commands::paste_block);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_TRUE(s.modified);
}

TEST_P(BlockCommands, CutClearsTheBlockKeepsItMarkedAndPastesElsewhere) {
    cursor_to(1, 2);
    edit(commands::toggle_block_mark);
    cursor_to(6, 10);
    edit(commands::toggle_block_mark);
    edit(commands::cut_block);
    // Taken from the glyph as loaded, since the main view has already lost these dots.
    const DotPicture clip = cut_out(glyph, 1, 2, 6, 10);
    DotPicture expected = glyph;
    for (int y = 2; y <= 10; ++y)
        for (int x = 1; x <= 6; ++x) expected.set(x, y, false);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_TRUE(ed.screen_shows(expected));
    EXPECT_EQ(s.block_mark, BlockMark::kMarked);
    EXPECT_TRUE(s.modified);

    // The block is still marked here, so this also shows that the paste goes to the cursor and not
    // to the block's corner. On a glyph 16 dots high only four of the nine rows fit.
    cursor_to(4, 12);
    edit(commands::paste_block);
    expected = pasted(expected, clip, 4, 12);
    EXPECT_EQ(ed.main_view(), expected);
    EXPECT_TRUE(ed.screen_shows(expected));
}

TEST_P(BlockCommands, AnchorOnlyBlockCopiesOneDot) {
    // One toggle gives an anchor whose two corners coincide, which copy treats as a block of one
    // dot.
    cursor_to(4, 4);
    edit(commands::toggle_block_mark);
    edit(commands::copy_block);
    EXPECT_EQ(p.clipboard().clip_width, 1);
    EXPECT_EQ(p.clipboard().clip_height, 1);
    EXPECT_EQ(p.clipboard().dot(0, 0), glyph.at(4, 4));
}

INSTANTIATE_TEST_SUITE_P(Libraries, BlockCommands, ::testing::ValuesIn(kGeometries), geometry_name);

TEST(BlockClipboard, BlockFromA24DotLibraryPastesIntoThe16DotLibraryCutOff) {
    Editor big(kChs24);
    const DotPicture glyph = big.sample();
    big.load(glyph);
    big.edit(commands::copy_block);

    // The clipboard survives a switch of library; only its contents move over.
    Editor small(kChs16);
    small.program().clipboard() = big.program().clipboard();
    small.load(small.sample());
    small.edit(commands::paste_block);
    // The sample is the same picture on every call, so it can stand for the glyph that was under
    // the paste. All 16 x 16 dots are overwritten by the top left of the larger glyph.
    EXPECT_EQ(small.main_view(), pasted(small.sample(), glyph, 0, 0));
    EXPECT_TRUE(small.screen_shows(small.main_view()));
}

TEST(BlockClipboard, ANewCopyReplacesAllOfAnEarlierOne) {
    Editor ed(kAsc12x24);
    const DotPicture glyph = ed.sample();
    ed.load(glyph);
    EditorState& s = ed.state();
    ed.edit(commands::copy_block);  // the whole 12 x 24 glyph
    s.block_mark = BlockMark::kMarked;
    s.block_x0 = 4, s.block_y0 = 2, s.block_x1 = 6, s.block_y1 = 15;  // 3 x 14, taller than 12
    ed.edit(commands::copy_block);

    s.block_mark = BlockMark::kNone;
    // On an empty glyph, dots or sizes left over from the first, larger copy would show outside
    // the 3 x 14 dots of the second.
    ed.load(DotPicture(12, 24));
    ed.edit(commands::paste_block);
    EXPECT_EQ(ed.main_view(), pasted(DotPicture(12, 24), cut_out(glyph, 4, 2, 6, 15), 0, 0));
}

}  // namespace
}  // namespace fonedit::testing
