#include <gtest/gtest.h>

#include "editor/editing_fixture.h"
#include "editor/session_commands.h"
#include "support/files.h"
#include "support/library_editor.h"
#include "ui/texts.h"

namespace fonedit {
namespace {

using testing::LibraryEditor;
using testing::write_file;

struct Navigation : ::testing::Test {
    LibraryEditor lib;
    std::string record(int index) {
        const int bytes = lib.program().font().glyph_bytes;
        return lib.file_bytes().substr(static_cast<size_t>(index) * bytes, bytes);
    }
    std::string main_view() {
        ProgramProbe p = lib.program();
        return std::string(p.state().main_view.begin(), p.state().main_view.begin() + p.state().bitmap_bytes());
    }
};

TEST_F(Navigation, MovesWrapAroundTheLibrary) {
    ProgramProbe p = lib.open_new(kChs24, 6768);
    struct Case {
        int32_t from;
        void (ProgramProbe::*command)() const;
        int32_t to;
        int qu, wei;
    } cases[] = {
        {0, &ProgramProbe::previous_glyph, 6767, 87, 94},
        {6767, &ProgramProbe::next_glyph, 0, 16, 1},
        {-5, &ProgramProbe::previous_glyph, 6767, 87, 94},
        {-5, &ProgramProbe::next_glyph, 0, 16, 1},
        {100, &ProgramProbe::last_glyph, 6767, 87, 94},
        {100, &ProgramProbe::first_glyph, 0, 16, 1},
        {93, &ProgramProbe::next_glyph, 94, 17, 1},
    };
    for (const Case& c : cases) {
        p.state().glyph_index = c.from;
        (p.*c.command)();
        EXPECT_EQ(p.state().glyph_index, c.to) << c.from;
        EXPECT_EQ(p.state().current_qu, c.qu) << c.from;
        EXPECT_EQ(p.state().current_wei, c.wei) << c.from;
        EXPECT_EQ(main_view(), record(c.to));
        EXPECT_FALSE(p.state().modified);
    }
}

TEST_F(Navigation, Chs16WithItsContinuationEndsAtZone94) {
    lib.put_aux(std::string(658 * 32, '\0'));
    ProgramProbe p = lib.open_new(kChs16, 8178);
    p.last_glyph();
    EXPECT_EQ(p.state().glyph_index, 8835);
    EXPECT_EQ(p.state().current_qu, 94);
    EXPECT_EQ(p.state().current_wei, 94);
}

TEST_F(Navigation, AModifiedGlyphIsOfferedForSavingBeforeAMove) {
    ProgramProbe p = lib.open_new(kChs16, 100);
    const std::string file = lib.file_bytes();
    struct Case {
        const char* answer;
        int32_t index_after;
        bool modified_after;
    } cases[] = {
        {"key Esc\n", 5, true},   // stays, changes kept
        {"key n\n", 6, false},    // moves, changes dropped
        {"key q\n", 6, false},    // any other key also moves
        {"key Y\nkey Esc\n", 6, false},  // the dialog left with Esc: the move follows
    };
    for (const Case& c : cases) {
        p.state().modified = false;
        p.state().glyph_index = 4;
        p.next_glyph();
        commands::toggle_dot(p.session());
        lib.rig().keys(c.answer);
        p.next_glyph();
        EXPECT_EQ(p.state().glyph_index, c.index_after) << c.answer;
        EXPECT_EQ(p.state().modified, c.modified_after) << c.answer;
        EXPECT_TRUE(lib.rig().input.empty());
    }
    EXPECT_EQ(lib.file_bytes(), file) << "nothing was saved";
}

TEST_F(Navigation, YesAtTheQuestionSavesLikeF3) {
    ProgramProbe p = lib.open_new(kChs16, 100);
    p.state().glyph_index = 6;
    p.next_glyph();
    commands::toggle_dot(p.session());
    const std::string edited = main_view();
    lib.rig().keys("key y\nkey Enter\n");
    p.previous_glyph();
    EXPECT_EQ(p.state().glyph_index, 6);
    EXPECT_EQ(record(7), edited);
}

TEST_F(Navigation, YesNoPromptTakesEitherCase) {
    ProgramProbe p = lib.open_new(kChs16, 10);
    struct Case {
        const char* key;
        Answer answer;
    } cases[] = {{"key y\n", Answer::kYes}, {"key Y\n", Answer::kYes}, {"key n\n", Answer::kNo},
                 {"key N\n", Answer::kNo},  {"key Esc\n", Answer::kEsc}, {"key F1\n", Answer::kOther}};
    for (const Case& c : cases) {
        lib.rig().keys(c.key);
        EXPECT_EQ(p.ask_yes_no(texts::kAskLeave), c.answer) << c.key;
    }
}

// F2 asks the save question first, as the moves do; a pick that then reads
// nothing leaves the changes in the main view, and the flag says so.
TEST_F(Navigation, PickingAskesTheSaveQuestionBeforeAModifiedGlyphIsReplaced) {
    ProgramProbe p = lib.open_new(kChs16, 8178);
    const std::string file = lib.file_bytes();
    struct Case {
        const char* keys;  // the answer, then the entry's keys
        int32_t index_after;
        bool edited_after;   // the main view still holds the changes
        bool saved;          // at its own position, 16 05
    } cases[] = {
        {"key n\ntext 啊\n", 1410, false, false},          // dropped, then the pick
        {"key q\ntext 啊\n", 1410, false, false},          // any other key too
        {"key Esc\n", 1414, true, false},                  // stays: no entry at all
        {"key n\nkey Esc\n", 1414, true, false},           // the entry left: nothing was read
        {"key y\nkey Enter\ntext 啊\n", 1410, false, true},  // saved, then the pick
    };
    for (const Case& c : cases) {
        write_file(lib.file("CHS16.FON"), file);
        p.state().modified = false;
        p.state().glyph_index = 1413;
        p.next_glyph();
        commands::toggle_dot(p.session());
        const std::string edited = main_view();
        lib.rig().keys(c.keys);
        p.pick_character();
        EXPECT_TRUE(lib.rig().input.empty()) << c.keys;
        EXPECT_EQ(p.state().glyph_index, c.index_after) << c.keys;
        EXPECT_EQ(main_view(), c.edited_after ? edited : record(c.index_after)) << c.keys;
        EXPECT_EQ(p.state().modified, c.edited_after) << c.keys;
        EXPECT_EQ(record(1414) == edited, c.saved) << c.keys;
    }
}

TEST_F(Navigation, PickingFromTheAsciiTable) {
    ProgramProbe p = lib.open_new(kAsc12x24, 256);
    lib.rig().keys("key A\nkey Right\nkey Enter\n");
    p.pick_character();
    EXPECT_EQ(p.state().glyph_index, 0x42);
    EXPECT_EQ(main_view(), record(0x42));
}


// After the pick the pane is drawn again over what the entry showed: the
// pattern and frames, the grid and the main preview. A new glyph's views
// show the block in full; with the same glyph the block's empty cells are
// left in the plain colours (the set ones in the block's) until the views
// are next drawn, as the editor always has.
TEST_F(Navigation, PickRedrawsThePaneAndTheBlockAsEverBefore) {
    ProgramProbe p = lib.open_new(kChs16, 1500);
    const ColorScheme& c = p.colours();
    ASSERT_NE(c.mark_bg, c.dots_bg);
    struct Case {
        const char* keys;
        bool new_glyph;
    } cases[] = {{"key Esc\n", false}, {"text 啊\n", true}};
    for (const Case& k : cases) {
        p.state().glyph_index = 7;
        p.state().cursor_x = 1, p.state().cursor_y = 1;
        commands::toggle_dot(p.session());
        p.state().modified = false;  // no save question
        EditorState& s = p.state();
        s.block_mark = BlockMark::kMarked;
        s.block_x0 = 0, s.block_y0 = 0, s.block_x1 = 3, s.block_y1 = 3;
        lib.rig().keys(k.keys);
        p.pick_character();
        ASSERT_EQ(s.glyph_index != 7, k.new_glyph) << k.keys;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool set = s.dot(s.main_view, x, y), in_block = x <= 3 && y <= 3;
                const int want = !in_block ? (set ? c.dots_fg : c.dots_bg)
                                           : set ? c.mark_fg
                                                 : (k.new_glyph ? c.mark_bg : c.dots_bg);
                EXPECT_EQ(testing::cell_colour(p, x, y), want) << k.keys << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace fonedit
