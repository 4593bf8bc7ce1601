// Shift-F1: leaving the open library for another one from the font list.
#include <cerrno>

#include "store/store_fixture.h"
#include "ui/texts.h"

namespace fonedit::testing {
namespace {

// Four libraries in the directory; the list shows them in this order.
constexpr int kSmall24Records = 300;

// Fixture for switches that start from an open library: SetUp() fills the directory, and edit()
// gives the editor values that differ from a fresh opening, so that a field lost or wrongly kept
// shows up. The list holds the libraries in columns 0 to 3 of one row and starts on the open one:
// from CHS24 in column 2, Right leads to CHK24 and a second Right wraps to CHS16.
class FontSwitch : public StoreTest {
protected:
    void SetUp() override {
        put_library(kChs16, 8178);
        put_library(kAsc12x24, 256);
        put_library(kChs24, kSmall24Records);
        put_library(kChk24, kSmall24Records);
    }
    // The open library in a state far from a fresh opening.
    void edit(int font) {
        open(font);
        state.glyph_index = 5;
        program.read_glyph(5);
        // Record 0 of a Chinese library is 16 01, so record 5 is 16 06.
        state.current_qu = 16;
        state.current_wei = 6;
        state.cursor_x = 3;
        state.cursor_y = 4;
        state.aux_cursor_x = state.aux_cursor_y = 2;
        state.block_mark = BlockMark::kMarked;
        // The block takes in both corners, columns 1 to 6 and rows 2 to 7, which is 36 dots with
        // the cursor at (3, 4) among them.
        state.block_x0 = 1;
        state.block_y0 = 2;
        state.block_x1 = 6;
        state.block_y1 = 7;
        // Number 1234 is past the end of the libraries edited here, which have 256 or 300 records,
        // so this view holds something that is not a record of the open file.
        aux_sample = glyph_record(font, 1234);
        std::copy(aux_sample.begin(), aux_sample.end(), state.aux_view.begin());
    }
    // The length follows the library now open: 72 bytes for 24 x 24, 36 for 12 x 24 and 32 for 16
    // x 16. After a switch to another size it is therefore not the length of aux_sample.
    std::string aux_record() const {
        return std::string(reinterpret_cast<const char*>(state.aux_view.data()), state.bitmap_bytes());
    }
    std::string aux_sample;
};

// Compares what a switch that was given up must leave as it was, including the pixels of both
// views and the saved glyph. The modified flag is not compared, so a test that depends on it
// checks it separately. leave_editor is not held against the earlier state: it must be false now,
// as the user stays in the editor.
void expect_same_editor(const EditorState& now, const EditorState& before) {
    EXPECT_EQ(now.current_font, before.current_font);
    EXPECT_EQ(now.current_font_path, before.current_font_path);
    EXPECT_EQ(now.glyph_index, before.glyph_index);
    EXPECT_EQ(now.current_qu, before.current_qu);
    EXPECT_EQ(now.current_wei, before.current_wei);
    EXPECT_EQ(now.width(), before.width());
    EXPECT_EQ(now.bitmap_bytes(), before.bitmap_bytes());
    EXPECT_EQ(now.main_view, before.main_view);
    EXPECT_EQ(now.aux_view, before.aux_view);
    EXPECT_EQ(now.saved_glyph, before.saved_glyph);
    EXPECT_EQ(now.cursor_x, before.cursor_x);
    EXPECT_EQ(now.cursor_y, before.cursor_y);
    EXPECT_EQ(now.block_mark, before.block_mark);
    EXPECT_EQ(now.block_x1, before.block_x1);
    EXPECT_EQ(now.block_y1, before.block_y1);
    EXPECT_FALSE(now.leave_editor);
}

struct ModifiedCase {
    const char* name;
    // Both scripts end with Esc in the list, so the library stays the same and only the answer to
    // the save dialog makes the difference.
    const char* keys;  // save dialog, then the list
    // Whether the edited bitmap has reached record 5 of the file.
    bool written;
    bool still_modified;  // back in the editor on the same glyph
};

class ModifiedGlyph : public FontSwitch, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedGlyph, GoesStraightToTheSaveDialog) {
    edit(kChs24);
    const std::string before = file_of(kChs24);
    const std::string glyph = glyph_record(kChs24, 999);
    set_main(glyph);
    state.modified = true;
    rig.keys(GetParam().keys);

    program.switch_font_command();

    // Two keys, one for the dialog and one for the list, must be used up exactly; a yes/no
    // question before the dialog would take the first of them.
    EXPECT_TRUE(rig.input.empty());
    // A 24 x 24 record has 24 * 3 = 72 bytes, so record 5 starts at byte 360.
    EXPECT_EQ(file_of(kChs24).substr(5 * 72, 72) == glyph, GetParam().written);
    // Saved, the glyph is what the file holds; not saved and not switched
    // either, it is still the edited glyph, and still marked as such.
    EXPECT_EQ(state.modified, GetParam().still_modified ? 1 : 0);
    EXPECT_EQ(state.current_font, kChs24);
}

INSTANTIATE_TEST_SUITE_P(Answers, ModifiedGlyph,
                         ::testing::Values(ModifiedCase{"EscInTheDialog", "key Esc\nkey Esc\n", false, true},
                                           ModifiedCase{"Saved", "key Enter\nkey Esc\n", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontSwitch, FailedSaveKeepsTheModifiedGlyphInsteadOfSwitching) {
    edit(kChs24);
    const std::string before = file_of(kChs24);
    set_main(glyph_record(kChs24, 999));
    state.modified = true;
    // Taken after the edit and before the command, so the comparison below covers the unsaved dots
    // too.
    const EditorState edited = state;
    fail(FileOp::kWrite, "CHS24.FON", ENOSPC);
    rig.keys("key Enter\nkey Space\n");  // save at its own position; the key after the report

    const int bells = bells_during([&] { program.switch_font_command(); });

    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(rig.input.empty()) << "no list: the switch stopped";
    expect_same_editor(state, edited);
    EXPECT_TRUE(state.modified);
    // The whole file is compared, so a partly written record would be noticed as well.
    EXPECT_TRUE(same_bytes(file_of(kChs24), before));
}

TEST_F(FontSwitch, EscInTheListPutsBackTheLibraryAndLeavesTheSelection) {
    edit(kChs24);
    const EditorState before = state;
    const auto labels = program.status_labels();
    rig.keys("key Right\nkey Right\nkey Esc\n");  // from CHS24 past CHK24 to CHS16

    program.switch_font_command();

    expect_same_editor(state, before);
    // Reading another record shows that the library itself is open again, with its own record
    // size, and not just that the old fields were put back.
    program.read_glyph(6);
    EXPECT_EQ(main_record(), glyph_record(kChs24, 6));
    // The list stays where the user moved it, its status box describing
    // that library; the next Shift-F1 starts there.
    EXPECT_EQ(program.font_list_window().current_column, 0);
    EXPECT_NE(program.status_labels(), labels);
    EXPECT_NE(program.status_labels()[4].find("16 x 16"), std::string::npos) << program.status_labels()[4];
    // No arrow key this time: Enter alone must give CHS16, which proves that the list starts from
    // the place where Esc left it.
    rig.keys("key Enter\n");
    program.switch_font_command();
    EXPECT_EQ(state.current_font, kChs16);
}

struct SwitchCase {
    const char* name;
    int from;
    const char* keys;
    int to;
    // True where both libraries have the same glyph size, since the second view's bitmap then
    // still fits.
    bool aux_kept;
};

class Switch : public FontSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switch, OpensTheChosenLibraryOnItsFirstRecord) {
    const SwitchCase& c = GetParam();
    edit(c.from);
    rig.keys(c.keys);

    program.switch_font_command();

    EXPECT_TRUE(rig.input.empty());
    EXPECT_EQ(state.current_font, c.to);
    EXPECT_EQ(state.width(), default_font_table()[c.to].width);
    EXPECT_EQ(state.glyph_index, 0);
    EXPECT_EQ(main_record(), glyph_record(c.to, 0));
    // After a change of size the second view must be blank over the new bitmap's length; from 24 x
    // 24 to 16 x 16 that is 32 zero bytes.
    EXPECT_EQ(aux_record(), c.aux_kept ? aux_sample : std::string(state.bitmap_bytes(), '\0'));
    EXPECT_EQ(state.aux_cursor_x + state.aux_cursor_y + state.cursor_x + state.cursor_y, 0);
    EXPECT_EQ(state.block_mark, BlockMark::kNone);
    EXPECT_FALSE(state.leave_editor);
}

// The second case chooses the library that is already open: it is opened anew all the same and
// goes from record 5 back to record 0.
INSTANTIATE_TEST_SUITE_P(
    Libraries, Switch,
    ::testing::Values(SwitchCase{"Song24ToKai24", kChs24, "key Right\nkey Enter\n", kChk24, true},
                      SwitchCase{"Song24ToItself", kChs24, "key Enter\n", kChs24, true},
                      SwitchCase{"Song24ToHanzi16", kChs24, "key Left\nkey Left\nkey Enter\n", kChs16, false},
                      SwitchCase{"AsciiToHanzi16", kAsc12x24, "key Left\nkey Enter\n", kChs16, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontSwitch, AsciiLibraryReopensWithTheSameGrid) {
    open(kAsc12x24);
    // One script serves both switches: the first call stops reading at its Enter and leaves Right
    // and Enter for the second.
    rig.keys("key Left\nkey Enter\nkey Right\nkey Enter\n");
    program.switch_font_command();
    // Fatal, because the Right that follows leads to ASC12x24 only from CHS16.
    ASSERT_EQ(state.current_font, kChs16);
    program.switch_font_command();
    EXPECT_EQ(state.current_font, kAsc12x24);
    EXPECT_EQ(state.width(), 12);
    EXPECT_EQ(state.height(), 24);
    // This library is stored by columns: 12 lines of 24 dots, 3 bytes each, make 36 bytes. Lines
    // taken as rows would need 24 * 2 = 48.
    EXPECT_EQ(state.layout.line_count(), 12);
    EXPECT_EQ(state.layout.line_bytes(), 3);
    EXPECT_EQ(state.bitmap_bytes(), 36);
    EXPECT_EQ(main_record(), glyph_record(kAsc12x24, 0));
}

TEST_F(FontSwitch, LibraryThatCannotBeOpenedSaysWhyAndGoesBack) {
    edit(kChs24);
    const EditorState before = state;
    // The list's two openings come first (the status box's check whether
    // the file may be written); only the opening for the editor fails.
    int kai_opens = 0;
    // The hook returns 0 to let a call through and an errno value to make it fail. The first two
    // openings of CHK24 count up to 1 and 2 and pass; the third and later ones get ENOENT.
    rig.dos.set_fault_hook([&kai_opens](FileOp op, const std::string& path) {
        if (op != FileOp::kOpen || path.find("CHK24.FON") == std::string::npos) return 0;
        return ++kai_opens > 2 ? ENOENT : 0;
    });
    // Space answers the wait in the error message, after Enter has chosen CHK24.
    rig.keys("key Right\nkey Enter\nkey Space\n");

    ::testing::internal::CaptureStdout();
    program.switch_font_command();
    const std::string shown = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(shown.find("打开文件失败! 文件不存在. 按键返回..."), std::string::npos) << shown;
    EXPECT_TRUE(rig.input.empty());
    expect_same_editor(state, before);
    // Unlike Esc in the list, a failed opening moves the selection back to the library that is
    // open, CHS24 in column 2.
    EXPECT_EQ(program.font_list_window().current_column, 2);
    // The editing screen is back: the grid shows the glyph.
    const ColorScheme& c = program.colours();
    const ScreenLayout at = program.screen_layout();
    int shown_right = 0;
    for (int y = 0; y < state.height(); ++y)
        for (int x = 0; x < state.width(); ++x) {
            // Cells are 16 pixels wide and high, so an offset of 8 samples near the middle, away
            // from the cell's edges.
            const int pixel = rig.pixel(at.cell_left(x) + 8, at.cell_top(y) + 8);
            const bool on = state.dot(state.main_view, x, y);
            const bool marked = state.in_block(x, y);
            const int want = marked ? (on ? c.mark_fg : c.mark_bg) : (on ? c.dots_fg : c.dots_bg);
            // The cursor's cell counts whatever its colour, since the cursor is drawn over the
            // dot. The sum must reach 24 * 24 = 576, so a single wrong cell fails the check below.
            shown_right += pixel == want || (x == state.cursor_x && y == state.cursor_y);
        }
    EXPECT_EQ(shown_right, 24 * 24);
}

}  // namespace
}  // namespace fonedit::testing
