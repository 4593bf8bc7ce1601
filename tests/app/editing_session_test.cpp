// The editing commands and the mouse reached through the editor loop, on a
// library opened from its file.
#include <gtest/gtest.h>

#include <sstream>

#include "editor/editing_fixture.h"
#include "support/library_editor.h"

namespace fonedit::testing {
namespace {

class EditingSession : public ::testing::TestWithParam<ScreenGeometry> {
protected:
    LibraryEditor lib;

    void run(ProgramProbe p, const std::string& script) {
        lib.rig().keys(script);
        try {
            p.run_editor_loop();
        } catch (const InputExhausted&) {
        }
    }
    static std::string mouse_at(const EditorState& s, int x, int y, const char* buttons) {
        const ScreenLayout at = ScreenLayout::for_glyph(s.layout);
        std::ostringstream line;
        line << "mouse " << at.cell_left(x) + 5 << ' ' << at.cell_top(y) + 9 << ' ' << buttons << '\n';
        return line.str();
    }
};

TEST_P(EditingSession, KeysAndMouseEditTheOpenedGlyph) {
    ProgramProbe p = lib.open_new(GetParam().font, 50);
    EditorState& s = p.state();
    const int w = s.width();
    const DotPicture read = picture_of(s, s.main_view);
    ASSERT_GT(read.count(), 10);

    // Mark (0,0)-(2,3), copy it, unmark, clear the glyph, paste at the right
    // edge (only the block's first column fits), then draw two dots with the
    // mouse and park the result in the aux view.
    run(p,
        "key F6\nkey Right\nkey Right\nkey Down\nkey Down\nkey Down\nkey F6\n"
        "key Shift-F4\nkey F6\nkey Shift-F8\n"
        "key Left\nkey Left\nkey Left\nkey F8\n" +
            mouse_at(s, 1, 10, "left") + mouse_at(s, 1, 10, "left") + mouse_at(s, 3, 10, "left") +
            mouse_at(s, 3, 10, "none") + "key F4\n");

    DotPicture expected(w, s.height());
    for (int y = 0; y <= 3; ++y) expected.set(w - 1, 3 + y, read.at(0, y));
    expected.set(1, 10, true);
    expected.set(3, 10, true);
    EXPECT_EQ(picture_of(s, s.aux_view), expected);
    EXPECT_EQ(picture_of(s, s.main_view), DotPicture(w, s.height()));
    EXPECT_TRUE(aux_preview_shows(p, expected));
    EXPECT_TRUE(screen_shows(p, DotPicture(w, s.height()), true));
    EXPECT_EQ(std::vector<int>({s.cursor_x, s.cursor_y, s.aux_cursor_x, s.aux_cursor_y}),
              std::vector<int>({0, 0, 3, 10}));
    EXPECT_EQ(s.block_mark, BlockMark::kNone);
    EXPECT_TRUE(s.modified);
    // After the last key the pointer sits on the cursor cell.
    MouseState& mouse = p.platform().mouse.state();
    EXPECT_EQ(std::vector<int>({mouse.x(), mouse.y()}),
              std::vector<int>({p.screen_layout().grid_left + 1, p.screen_layout().grid_top + 1}));
}

TEST_P(EditingSession, ShiftModeAndRotateThroughTheLoop) {
    ProgramProbe p = lib.open_new(GetParam().font, 50);
    EditorState& s = p.state();
    const DotPicture read = picture_of(s, s.main_view);
    // F9 then Down inserts a blank row at the cursor row 0; F7 turns the
    // glyph; Shift-F2 brings back the glyph as read.
    run(p, "key F9\nkey Down\nkey Esc\n");
    DotPicture expected(s.width(), s.height());
    for (int y = 1; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) expected.set(x, y, read.at(x, y - 1));
    EXPECT_EQ(picture_of(s, s.main_view), expected);
    EXPECT_TRUE(screen_shows(p, expected, true));

    run(p, "key F7\nkey Shift-F2\n");
    EXPECT_EQ(picture_of(s, s.main_view), read);
    EXPECT_TRUE(screen_shows(p, read, true));
}

INSTANTIATE_TEST_SUITE_P(Libraries, EditingSession, ::testing::ValuesIn(kGeometries), geometry_name);

}  // namespace
}  // namespace fonedit::testing
