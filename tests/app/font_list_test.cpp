/*
 * Drives the font list with scripted keys and checks where the selection lands, what the status
 * box says and how the list is left. show() puts library files in a temporary directory, starts a
 * program on them and draws the status box; select() then places the selection, plays keys and
 * reads the position back. A ProgramProbe is passed by value, yet changes made through a copy show
 * in the first one, since both stand for the program held in rig. A further show() replaces that
 * rig, so a probe from an earlier call must not be used after it.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/test_rig.h"
#include "ui/texts.h"

namespace fonedit {
namespace {

using testing::TempDir;
using testing::TestRig;
using testing::kLibraryFiles;

// A program on the font list with the first `count` libraries present.
struct FontList : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestRig> rig;

    ProgramProbe show(int count) {
        // 72 * 4 gives 288 zero bytes per file; the files must be in place before the program
        // builds its font table from the directory.
        for (int i = 0; i < count; ++i) dir.write_file(kLibraryFiles[i], std::string(72 * 4, '\0'));
        rig = std::make_unique<TestRig>(dir.path());
        ProgramProbe p = rig->probe();
        p.build_font_table();
        p.platform().console.set_graphics(true);
        p.set_up_list_windows();
        draw_window_frame(p.labels(), p.status_window());
        p.fill_status_labels();
        draw_list_items(p.labels(), p.status_window());
        return p;
    }
    // Runs the selection on `keys` followed by Esc; returns (row, column).
    std::pair<int, int> select(ProgramProbe p, int row, int column, const std::string& keys) {
        p.font_list_window().current_row = static_cast<int16_t>(row);
        p.font_list_window().current_column = static_cast<int16_t>(column);
        // The added Esc is what ends the selection, and leaving by Esc is what makes the call
        // return false.
        rig->keys(keys + "key Esc\n");
        EXPECT_FALSE(p.run_list_selection(p.font_list_window()));
        return {p.font_list_window().current_row, p.font_list_window().current_column};
    }
};

// Five entries fill row 0 and the other two are columns 0 and 1 of row 1, so columns 2 to 4 have
// nothing below them.
TEST_F(FontList, MovesWrapWithinRowsAndColumnsOfSevenEntries) {
    ProgramProbe p = show(7);
    struct Case {
        int row, column;
        const char* keys;
        int want_row, want_column;
    } cases[] = {
        {0, 3, "key Down\n", 0, 3},   // no item below column 3
        {0, 1, "key Down\n", 1, 1},   // CHF24
        {0, 4, "key Up\n", 1, 1},     // up from column 4 lands on the last item
        {1, 1, "key Right\n", 1, 0},  // wraps in the short row
        {1, 0, "key Left\n", 1, 1},
        {0, 4, "key Right\n", 0, 0},
        {0, 0, "key Left\n", 0, 4},
        {1, 0, "key Down\n", 0, 0},
        {0, 0, "key KP2\nkey Ctrl-Break\nkey A\n", 0, 0},  // other keys do nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(select(p, c.row, c.column, c.keys), std::make_pair(c.want_row, c.want_column)) << c.keys;
    }
}

TEST_F(FontList, StatusBoxFollowsTheSelection) {
    ProgramProbe p = show(7);
    select(p, 0, 0, "key Right\n");
    EXPECT_EQ(p.state().current_font, kAsc12x24);
    EXPECT_EQ(p.state().current_font_path, dir.path() + "\\ASC12x24.FON");
    // A status line keeps its value in the 19 characters from offset 13, padded with spaces: "12 x
    // 24" is followed by twelve of them.
    EXPECT_EQ(p.status_labels()[1].substr(13, 19), texts::kValueAscii);
    EXPECT_EQ(p.status_labels()[3].substr(13, 19), texts::kValuePrintLayout);
    EXPECT_EQ(p.status_labels()[4].substr(13, 19), "12 x 24            ");
    EXPECT_EQ(p.status_labels()[2].substr(13, 19), std::string(19, ' '));
}

TEST_F(FontList, TwoEntriesAndOne) {
    ProgramProbe p = show(2);
    EXPECT_EQ(select(p, 0, 1, "key Right\n"), std::make_pair(0, 0));
    EXPECT_EQ(select(p, 0, 0, "key Left\n"), std::make_pair(0, 1));
    EXPECT_EQ(select(p, 0, 0, "key Up\nkey Down\n"), std::make_pair(0, 0));
    ProgramProbe q = show(1);
    EXPECT_EQ(select(q, 0, 0, "key Up\nkey Down\nkey Left\nkey Right\n"), std::make_pair(0, 0));
}

TEST_F(FontList, EnterChoosesTheSelectedLibrary) {
    ProgramProbe p = show(7);
    // Row 1, column 0 is the sixth entry. select() does not fit here, since it adds Esc and
    // expects false.
    p.font_list_window().current_row = 1;
    p.font_list_window().current_column = 0;
    rig->keys("key Enter\n");
    EXPECT_TRUE(p.run_list_selection(p.font_list_window()));
    EXPECT_EQ(p.state().current_font, kChh24);
}

TEST_F(FontList, ItemsShowFileNamesOnly) {
    ProgramProbe p = show(1);
    draw_window_frame(p.labels(), p.font_list_window());
    draw_list_items(p.labels(), p.font_list_window());
    // Band of the first item: columns 4 to 16 on row 12; "CHS16.FON" starts at column 4.
    const DisplaySurface& s = p.platform().surface;
    int lit = 0;
    // Text cells are 8 by 16 pixels and counted from 1: column 4 starts at x = 3 * 8 = 24, row 12
    // at y = 11 * 16 = 176. The nine letters end at x = 96, and the band, with column 16, at 128.
    for (int y = 176; y < 192; ++y)
        for (int x = 24; x < 24 + 9 * 8; ++x) lit += s.pixel(x, y) != 0;
    EXPECT_GT(lit, 50);
    int beyond = 0;
    for (int y = 176; y < 192; ++y)
        for (int x = 24 + 9 * 8; x < 128; ++x) beyond += s.pixel(x, y) != 0;
    EXPECT_EQ(beyond, 0) << "no directory shown after the name";
}

TEST_F(FontList, EmptyListReturnsZeroAfterAKey) {
    ProgramProbe p = show(0);
    p.fill_status_labels();
    // c_str() cuts the label at its first NUL, and substr(7) skips the bytes in front of the
    // message.
    EXPECT_EQ(std::string(p.status_labels()[0].c_str()).substr(7), std::string(texts::kStatusNoFiles));
    rig->keys("key Space\n");
    EXPECT_TRUE(p.run_list_selection(p.font_list_window()));
}

TEST_F(FontList, UnwritableLibraryEndsTheProgram) {
    ProgramProbe p = show(2);
    // The mode is changed only after show() has built the list, so it is the move onto this entry
    // that meets the read-only file.
    chmod(dir.file("ASC12x24.FON").c_str(), 0444);
    rig->keys("key Right\nkey Space\n");
    // The end of the program arrives as a ProgramExit exception; a plain return from the selection
    // has to be reported as a failure by hand.
    try {
        p.run_list_selection(p.font_list_window());
        ADD_FAILURE() << "expected the program to end";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
}

}  // namespace
}  // namespace fonedit
