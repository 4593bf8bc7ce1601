#include <gtest/gtest.h>

#include "editor/editing_fixture.h"

namespace fonedit::testing {
namespace {

using CursorCommands = EditingTest;

// Home and End reach the corners of each glyph shape and leave the glyph,
// its modified flag and the history alone.
TEST_P(CursorCommands, HomeAndEndReachTheCornersAndEditNothing) {
    cursor_to(5, 6);
    EXPECT_EQ(edit(commands::cursor_end), Damage::cursor_position());
    EXPECT_EQ(std::vector<int>({s.cursor_x, s.cursor_y}), std::vector<int>({ed.width() - 1, ed.height() - 1}));
    EXPECT_EQ(edit(commands::cursor_home), Damage::cursor_position());
    EXPECT_EQ(std::vector<int>({s.cursor_x, s.cursor_y}), std::vector<int>({0, 0}));
    EXPECT_EQ(ed.main_view(), glyph);
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(commands::undo(ed.session()), Damage::refused()) << "a cursor move is no step of the history";
}

INSTANTIATE_TEST_SUITE_P(Libraries, CursorCommands, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
