/*
 * Checks the two commands that move glyphs between the main view and the auxiliary one: the
 * exchange, which swaps bitmaps and cursors, and the copy, which overwrites the main side and
 * leaves the auxiliary side alone. Each test sets up one or both views, runs the commands through
 * the fixture and reads back bitmaps, cursors and the modified flag, and in places the screen and
 * the preview. The restore copy belongs to neither view, so restoring brings back the loaded glyph
 * after either command.
 */
#include <gtest/gtest.h>

#include "editor/editing_fixture.h"

namespace fonedit::testing {
namespace {

class ViewCommands : public EditingTest {
protected:
    // The base class is built first, so `ed` is ready for use here.
    DotPicture parked = ed.sample(true);

    std::vector<int> cursors() const { return {s.cursor_x, s.cursor_y, s.aux_cursor_x, s.aux_cursor_y}; }
};

TEST_P(ViewCommands, ExchangeRightAfterOpeningParksTheGlyph) {
    s.cursor_x = 3, s.cursor_y = 7;
    edit(commands::exchange_views);
    const DotPicture empty(ed.width(), ed.height());
    EXPECT_EQ(ed.main_view(), empty);
    EXPECT_EQ(ed.aux_view(), glyph);
    EXPECT_EQ(cursors(), std::vector<int>({0, 0, 3, 7}));
    EXPECT_TRUE(s.modified);
    EXPECT_TRUE(ed.screen_shows(empty));
    EXPECT_TRUE(ed.aux_preview_shows(glyph));
}

TEST_P(ViewCommands, ExchangeTwiceGivesBothBitmapsAndCursorsBack) {
    ed.load_aux(parked);
    s.cursor_x = 1, s.cursor_y = 2, s.aux_cursor_x = 8, s.aux_cursor_y = 9;
    edit(commands::exchange_views);
    EXPECT_EQ(ed.main_view(), parked);
    EXPECT_EQ(ed.aux_view(), glyph);
    EXPECT_TRUE(ed.screen_shows(parked));
    EXPECT_TRUE(ed.aux_preview_shows(glyph));
    edit(commands::exchange_views);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_EQ(ed.aux_view(), parked);
    EXPECT_EQ(cursors(), std::vector<int>({1, 2, 8, 9}));
    EXPECT_TRUE(ed.screen_shows(glyph));
    EXPECT_TRUE(ed.aux_preview_shows(parked));
    EXPECT_TRUE(s.modified);
}

TEST_P(ViewCommands, CopyAuxToMainLeavesTheAuxViewAndCanBeRepeated) {
    ed.load_aux(parked);
    s.aux_cursor_x = 4, s.aux_cursor_y = 11;
    edit(commands::copy_aux_to_main);
    EXPECT_EQ(ed.main_view(), parked);
    EXPECT_EQ(ed.aux_view(), parked);
    EXPECT_EQ(cursors(), std::vector<int>({4, 11, 4, 11}));
    EXPECT_TRUE(ed.screen_shows(parked));
    EXPECT_TRUE(s.modified);

    // Clearing the main view first makes the second copy show: without it the dots would already
    // be there.
    edit(commands::clear_dots);
    edit(commands::copy_aux_to_main);
    EXPECT_EQ(ed.main_view(), parked);
}

TEST_P(ViewCommands, CopyOfAnEmptyAuxViewEmptiesTheMainView) {
    edit(commands::copy_aux_to_main);
    EXPECT_EQ(ed.main_view().count(), 0);
    EXPECT_TRUE(s.modified);
}

TEST_P(ViewCommands, NeitherCommandTouchesTheGlyphPositionOrTheRestoreCopy) {
    s.glyph_index = 77, s.current_qu = 1, s.current_wei = 78;
    ed.load_aux(parked);
    edit(commands::exchange_views);
    edit(commands::restore_glyph);
    EXPECT_EQ(ed.main_view(), glyph);
    // The exchange left the glyph itself in the auxiliary view. Unless that is replaced, the copy
    // would bring the same glyph back and the restore after it would prove nothing.
    ed.load_aux(parked);
    edit(commands::copy_aux_to_main);
    edit(commands::restore_glyph);
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_EQ(std::vector<int>({s.glyph_index, s.current_qu, s.current_wei}), std::vector<int>({77, 1, 78}));
}

INSTANTIATE_TEST_SUITE_P(Libraries, ViewCommands, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
