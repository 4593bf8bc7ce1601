// What adding an editing command takes: one function of the session that
// returns what it changed, and one row of the key table. Here the command
// turns the glyph upside down; its row is run as the editor's loop runs a
// row of the table, and everything else follows from what it returned:
// the repaint through the one paint, the undo step, the modified flag.
#include <gtest/gtest.h>

#include <string>

#include "editor/session_commands.h"
#include "support/library_editor.h"
#include "ui/paint.h"

namespace fonedit::testing {
namespace {

// The command: the whole of it.
Damage turn_upside_down(EditorSession& session) {
    EditorState& s = session.state;
    const EditStep step(session.history, s);
    s.modified = true;
    const GlyphBitmap before = s.main_view;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) s.set_dot(s.main_view, x, s.height() - 1 - y, s.dot(before, x, y));
    return Damage::views();
}

// Its row, as it would stand in the table of app/command_table.cpp.
const KeyCode kCtrlU = 0x1615;  // scan code 0x16, character 0x15
const CommandEntry kTurnRow{kCtrlU, turn_upside_down};

std::string screen_of(const DisplaySurface& s) {
    return std::string(reinterpret_cast<const char*>(s.pixels()),
                       std::size_t{DisplaySurface::kWidth} * DisplaySurface::kHeight);
}

TEST(ExampleCommand, NeedsOnlyItsFunctionAndItsRow) {
    LibraryEditor lib;
    lib.put_library(kChs24, 4);
    ProgramProbe p = lib.open(kChs24);
    EditorState& s = p.state();
    const GlyphBitmap read = s.main_view;
    ASSERT_NE(read, GlyphBitmap{}) << "a real glyph to turn";

    p.run_command(kTurnRow);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) ASSERT_EQ(s.dot(s.main_view, x, y), s.dot(read, x, s.height() - 1 - y));
    EXPECT_TRUE(s.modified);

    // The repaint was the one paint's: the same as a full redraw of the
    // turned glyph, but for the cursor cell, which the loop draws.
    const std::string painted = screen_of(p.surface());
    p.redraw_all();
    hide_cursor(p.surface(), s, p.screen_layout(), p.colours(), s.cursor_x, s.cursor_y);
    EXPECT_TRUE(painted == screen_of(p.surface())) << "the turned glyph's views as a full redraw shows them";

    // And it is a step of the history like any other: Ctrl-Z of the table.
    lib.rig().keys("key Ctrl-Z\n");
    p.handle_next_key();
    EXPECT_EQ(s.main_view, read);
    EXPECT_FALSE(s.modified);
}

}  // namespace
}  // namespace fonedit::testing
