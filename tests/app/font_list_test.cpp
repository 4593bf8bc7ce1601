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

    Program& show(int count) {
        for (int i = 0; i < count; ++i) dir.write_file(kLibraryFiles[i], std::string(72 * 4, '\0'));
        rig = std::make_unique<TestRig>(dir.path());
        Program& p = rig->program;
        p.build_font_table();
        p.platform_.console.set_graphics(true);
        p.set_up_list_windows();
        p.draw_window_frame(p.status_window_);
        p.fill_status_labels();
        p.draw_list_items(p.status_window_);
        return p;
    }
    // Runs the selection on `keys` followed by Esc; returns (row, column).
    std::pair<int, int> select(Program& p, int row, int column, const std::string& keys) {
        p.font_list_window_.current_row = static_cast<int16_t>(row);
        p.font_list_window_.current_column = static_cast<int16_t>(column);
        rig->keys(keys + "key Esc\n");
        EXPECT_EQ(p.run_list_selection(p.font_list_window_), -1);
        return {p.font_list_window_.current_row, p.font_list_window_.current_column};
    }
};

TEST_F(FontList, MovesWrapWithinRowsAndColumnsOfSevenEntries) {
    Program& p = show(7);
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
    Program& p = show(7);
    select(p, 0, 0, "key Right\n");
    EXPECT_EQ(p.state_.current_font, kAsc12x24);
    EXPECT_EQ(p.state_.current_font_path, dir.path() + "\\ASC12x24.FON");
    EXPECT_EQ(p.status_labels_[1].substr(13, 19), texts::kValueAscii);
    EXPECT_EQ(p.status_labels_[3].substr(13, 19), texts::kValuePrintLayout);
    EXPECT_EQ(p.status_labels_[4].substr(13, 19), "12 x 24            ");
    EXPECT_EQ(p.status_labels_[2].substr(13, 19), std::string(19, ' '));
}

TEST_F(FontList, TwoEntriesAndOne) {
    Program& p = show(2);
    EXPECT_EQ(select(p, 0, 1, "key Right\n"), std::make_pair(0, 0));
    EXPECT_EQ(select(p, 0, 0, "key Left\n"), std::make_pair(0, 1));
    EXPECT_EQ(select(p, 0, 0, "key Up\nkey Down\n"), std::make_pair(0, 0));
    Program& q = show(1);
    EXPECT_EQ(select(q, 0, 0, "key Up\nkey Down\nkey Left\nkey Right\n"), std::make_pair(0, 0));
}

TEST_F(FontList, EnterChoosesTheSelectedLibrary) {
    Program& p = show(7);
    p.font_list_window_.current_row = 1;
    p.font_list_window_.current_column = 0;
    rig->keys("key Enter\n");
    EXPECT_EQ(p.run_list_selection(p.font_list_window_), 0);
    EXPECT_EQ(p.state_.current_font, kChh24);
}

TEST_F(FontList, ItemsShowFileNamesOnly) {
    Program& p = show(1);
    p.draw_window_frame(p.font_list_window_);
    p.draw_list_items(p.font_list_window_);
    // Band of the first item: columns 4 to 16 on row 12; "CHS16.FON" starts at column 4.
    const DisplaySurface& s = p.platform_.surface;
    int lit = 0;
    for (int y = 176; y < 192; ++y)
        for (int x = 24; x < 24 + 9 * 8; ++x) lit += s.pixel(x, y) != 0;
    EXPECT_GT(lit, 50);
    int beyond = 0;
    for (int y = 176; y < 192; ++y)
        for (int x = 24 + 9 * 8; x < 128; ++x) beyond += s.pixel(x, y) != 0;
    EXPECT_EQ(beyond, 0) << "no directory shown after the name";
}

TEST_F(FontList, EmptyListReturnsZeroAfterAKey) {
    Program& p = show(0);
    p.fill_status_labels();
    EXPECT_EQ(std::string(p.status_labels_[0].c_str()).substr(7), std::string(texts::kStatusNoFiles));
    rig->keys("key Space\n");
    EXPECT_EQ(p.run_list_selection(p.font_list_window_), 0);
}

TEST_F(FontList, UnwritableLibraryEndsTheProgram) {
    Program& p = show(2);
    chmod(dir.file("ASC12x24.FON").c_str(), 0444);
    rig->keys("key Right\nkey Space\n");
    try {
        p.run_list_selection(p.font_list_window_);
        ADD_FAILURE() << "expected the program to end";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
}

}  // namespace
}  // namespace fonedit
