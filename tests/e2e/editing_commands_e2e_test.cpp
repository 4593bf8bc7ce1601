// The editing commands and mouse drawing through the real editor on real
// glyphs of three sample libraries: after every command the screenshot's
// grid, block colours, cursor, previews and hint row are read back and
// compared with what the test works out from the record bytes.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "e2e/editing_plan.h"
#include "e2e/editing_session.h"

namespace fonedit::e2e {
namespace {

// ---- the cases, each a plan on the worked glyph of one library ----

void toggle_dot(Plan& p) {
    // Two toggles of one dot pass through both states whatever the glyph holds there, so the case
    // suits each library.
    p.move_to(3, 5);
    p.keys("Space", "Space on (3, 5)", does(&EditorModel::toggle_dot));
    p.keys("Space", "Space again", does(&EditorModel::toggle_dot));
}

// No block is marked, so the three commands act on the whole glyph.
void whole_glyph_invert_fill_clear(Plan& p) {
    p.keys("Shift-F5", "invert", does(&EditorModel::invert_dots));
    p.keys("Shift-F6", "fill", does(&EditorModel::fill_dots));
    p.keys("Shift-F8", "clear", does(&EditorModel::clear_dots));
    // The model follows each step while the plan is being built, so this check is made before
    // session.run.
    EXPECT_EQ(p.model().main.count(), 0);
}

void mirror_twice(Plan& p) {
    p.keys("Shift-F7", "mirror", does(&EditorModel::mirror_dots));
    // On a symmetric glyph the mirror would change nothing and the steps would prove nothing. A
    // failing ASSERT leaves only this function; the test body still goes on to session.run.
    ASSERT_NE(p.model().main, p.worked_glyph()) << "the worked glyph should not be symmetric";
    p.keys("Shift-F7", "mirror again", does(&EditorModel::mirror_dots));
    EXPECT_EQ(p.model().main, p.worked_glyph());
}

void four_rotations(Plan& p) {
    // Each turn is a step with its own label, so a wrong one in the middle is not hidden by the
    // fourth giving the start back.
    for (int k = 1; k <= 4; ++k) p.keys("F7", "rotation " + std::to_string(k), does(&EditorModel::rotate_glyph));
    EXPECT_EQ(p.model().main, p.worked_glyph()) << "four turns give the start back";
}

// The block spans columns 2 to 6 and rows 3 to 5. At 5 x 3 it is not square, so a block that
// turned along with the dots would look different from one that stays.
void rotation_keeps_the_block(Plan& p) {
    p.move_to(2, 3);
    p.keys("F6", "anchor", does(&EditorModel::toggle_block_mark));
    p.move_to(6, 5);
    p.keys("F6", "block", does(&EditorModel::toggle_block_mark));
    p.keys("F7", "rotation with a block", does(&EditorModel::rotate_glyph));
}

void block_commands(Plan& p) {
    p.move_to(9, 7);
    // F6 goes through three states: the first press sets the anchor, the second completes the
    // block at the cursor, the third removes it.
    p.keys("F6", "anchor at (9, 7)", does(&EditorModel::toggle_block_mark));
    // The second corner lies left of the anchor and below it, so the corners have to be ordered on
    // each axis: columns 3 to 9 and rows 7 to 12, a 7 x 6 block.
    p.move_to(3, 12);
    p.keys("F6", "block to (3, 12)", does(&EditorModel::toggle_block_mark));
    // Invert and mirror come before fill and clear, which leave no pattern in the block for them
    // to act on.
    p.keys("Shift-F5", "block invert", does(&EditorModel::invert_dots));
    p.keys("Shift-F7", "block mirror", does(&EditorModel::mirror_dots));
    p.keys("Shift-F6", "block fill", does(&EditorModel::fill_dots));
    p.keys("Shift-F8", "block clear", does(&EditorModel::clear_dots));
    p.keys("F6", "block removed", does(&EditorModel::toggle_block_mark));
}

void anchor_only_block(Plan& p) {
    p.move_to(4, 6);
    p.keys("F6", "anchor at (4, 6)", does(&EditorModel::toggle_block_mark));
    p.move_to(8, 10);
    // No key and no model change: the step is there for the state move_to leaves, with the anchor
    // at (4, 6) and the cursor at (8, 10).
    p.keys("", "cursor away from the anchor", nullptr);
    p.keys("Shift-F5", "invert with the anchor only", does(&EditorModel::invert_dots));
    p.keys("Shift-F7", "mirror with the anchor only", does(&EditorModel::mirror_dots));
    p.keys("F6", "block to (8, 10)", does(&EditorModel::toggle_block_mark));
    p.keys("F6", "block removed", does(&EditorModel::toggle_block_mark));
}

void one_column_mirror(Plan& p) {
    const int h = p.library().height;
    p.move_to(5, 2);
    p.quietly("F6", does(&EditorModel::toggle_block_mark));
    // The block is column 5 from row 2 to row h - 3, for a height of 24 rows 2 to 21. Mirroring
    // swaps columns within the block, and a single column can only land on itself.
    p.move_to(5, h - 3);
    p.keys("F6", "one-column block", does(&EditorModel::toggle_block_mark));
    p.keys("Shift-F7", "one-column mirror", does(&EditorModel::mirror_dots));
    EXPECT_EQ(p.model().main, p.worked_glyph()) << "a one-column mirror changes no dot";
}

void whole_glyph_copy_and_paste(Plan& p) {
    // Without a block the copy takes the whole glyph, which is why the paste at (0, 0) can bring
    // all of it back after the clear.
    p.keys("Shift-F4", "copy without a block", does(&EditorModel::copy_block));
    p.keys("Shift-F8", "clear", does(&EditorModel::clear_dots));
    p.move_to(0, 0);
    p.keys("F8", "paste at (0, 0)", does(&EditorModel::paste_block));
    EXPECT_EQ(p.model().main, p.worked_glyph());
    // The copy is as large as the glyph, so any other position pushes part of it out. Of a 16 x 16
    // copy, 13 columns and 14 rows fit at (3, 2).
    p.move_to(3, 2);
    p.keys("F8", "paste at (3, 2), cut at both edges", does(&EditorModel::paste_block));
}

void cut_and_clipped_paste(Plan& p) {
    const int w = p.library().width, h = p.library().height;
    p.move_to(2, 3);
    p.quietly("F6", does(&EditorModel::toggle_block_mark));
    // Columns 2 to 5 and rows 3 to 7, both ends included, give the 4 x 5 dots.
    p.move_to(5, 7);
    p.keys("F6", "4 x 5 block", does(&EditorModel::toggle_block_mark));
    p.keys("Shift-F3", "cut", does(&EditorModel::cut_block));
    // Only 2 of the 4 columns and 3 of the 5 rows fit here, so the paste is cut on both axes.
    p.move_to(w - 2, h - 3);
    p.keys("F8", "paste near the bottom right corner", does(&EditorModel::paste_block));
    // All 5 rows fit but just one column. This second paste also needs the clipboard to have kept
    // the dots the first one cut off.
    p.move_to(w - 1, 0);
    p.keys("F8", "paste again in the last column", does(&EditorModel::paste_block));
}

void block_stays_on_the_next_glyph(Plan& p) {
    p.move_to(1, 2);
    p.quietly("F6", does(&EditorModel::toggle_block_mark));
    p.move_to(7, 11);
    // Two keys make one step, so the function applies both changes in the order of the keys.
    p.keys("F6 Shift-F5", "block inverted", [](EditorModel& m) {
        m.toggle_block_mark();
        m.invert_dots();
    });
    p.next_glyph();
    // F6 is not pressed again after the move: the invert relies on the block, columns 1 to 7 and
    // rows 2 to 11, being carried over to this glyph.
    p.keys("Shift-F5", "the same block inverted in the next glyph", does(&EditorModel::invert_dots));
}

void second_copy_replaces_the_clipboard(Plan& p) {
    p.keys("Shift-F4", "whole glyph copied", does(&EditorModel::copy_block));
    p.move_to(1, 2);
    p.quietly("F6", does(&EditorModel::toggle_block_mark));
    // From (1, 2) to (3, 15) is 3 columns by 14 rows. The last F6 of the step removes the block,
    // so that the clear that follows empties the whole glyph and not just the block.
    p.move_to(3, 15);
    p.keys("F6 Shift-F4 F6", "3 x 14 block copied", [](EditorModel& m) {
        m.toggle_block_mark();
        m.copy_block();
        m.toggle_block_mark();
    });
    p.keys("Shift-F8", "cleared", does(&EditorModel::clear_dots));
    // On the emptied glyph, anything left from the first and larger copy would show outside the 3
    // x 14 dots.
    p.move_to(6, 1);
    p.keys("F8", "only the 3 x 14 block pasted", does(&EditorModel::paste_block));
}

void paste_before_any_copy(Plan& p) {
    // Nothing has been copied in this plan, so the paste has no dots to put down and the glyph
    // must stay as it was.
    p.move_to(4, 4);
    p.keys("F8", "paste with an empty clipboard", does(&EditorModel::paste_block));
    EXPECT_EQ(p.model().main, p.worked_glyph());
}

// Gives the model change for one stay in the shift mode: one bell on entry, then a shift for each
// direction in turn. The capture is by value because the returned function is called after the
// parameters are gone.
std::function<void(EditorModel&)> shifts(bool insert, const std::vector<std::string>& directions) {
    return [=](EditorModel& m) {
        ++m.bells;  // the mode begins with the bell
        for (const std::string& d : directions) m.shift(insert, d);
    };
}

// Six stays in the mode, each working on the result of the one before. They end with Esc or with
// the key that began them, and neither way adds a bell to the model. The two Up presses in the
// first stay need the mode to last beyond one arrow.
void row_and_column_shifts(Plan& p) {
    p.move_to(5, 6);
    p.keys("F9 Up Up Esc", "two inserted rows up", shifts(true, {"Up", "Up"}));
    p.keys("Shift-F9 Up Shift-F9", "row removed upwards", shifts(false, {"Up"}));
    p.keys("F9 Right F9", "column inserted rightwards", shifts(true, {"Right"}));
    p.keys("Shift-F9 Right Esc", "column removed rightwards", shifts(false, {"Right"}));
    p.keys("F9 Left Down Esc", "inserted leftwards and downwards", shifts(true, {"Left", "Down"}));
    p.keys("Shift-F9 Left Down Esc", "removed leftwards and downwards", shifts(false, {"Left", "Down"}));
}

void other_keys_in_the_shift_mode(Plan& p) {
    p.move_to(4, 9);
    // Five bells in all: one on entry and four for the refused keys. Shift-F9 neither ends nor
    // switches a mode begun with F9, and the Up after the refused keys shifts only if the mode is
    // still on.
    p.keys("F9 Shift-F9 F1 a KP8 Up F9", "only the arrows shift", [](EditorModel& m) {
        shifts(true, {"Up"})(m);
        m.bells += 4;  // Shift-F9, F1, a and KP8
    });
}

// The first F4 parks the glyph in the aux view and Space puts one dot in the empty main view. The
// second F4 swaps them back, so F5 brings in the single dot in place of the glyph, and the restore
// has a real change to undo.
void view_exchange_and_restore(Plan& p) {
    p.move_to(3, 4);
    p.keys("F4", "exchange", does(&EditorModel::exchange_views));
    p.keys("Space", "a dot in the emptied main view", does(&EditorModel::toggle_dot));
    p.keys("F4", "exchange back", does(&EditorModel::exchange_views));
    p.keys("F5", "aux view copied in", does(&EditorModel::copy_aux_to_main));
    p.keys("Shift-F2", "restore", does(&EditorModel::restore_glyph));
    EXPECT_EQ(p.model().main, p.worked_glyph());
}

void mouse_strokes(Plan& p) {
    p.point_at_pixel(p.cell_px(5), p.cell_py(6), "pointer over (5, 6)");
    // The pointer goes from column 3 to column 8 in a single move, leaving the columns between
    // without a point of their own.
    p.stroke("left", {{2, 6}, {3, 6}, {8, 6}}, "left stroke skipping (4..7, 6)");
    // The stroke before ended on (8, 6), so a left button that toggled instead of setting would
    // clear it.
    p.stroke("left", {{8, 6}}, "left press on a set dot");
    p.stroke("right", {{0, 10}, {1, 10}, {2, 11}, {7, 11}}, "right stroke");
    // The cursor wraps at the right edge: at width 16, column 15 goes to (15 + 1) % 16 = 0.
    p.keys("Right", "a key after the stroke", [](EditorModel& m) { m.cursor_x = (m.cursor_x + 1) % m.main.width; });
}

void mouse_confined_to_the_grid(Plan& p) {
    p.point_at_pixel(0, 0, "pointer at the top left of the screen");
    // (639, 479) is the last pixel of a 640 x 480 screen.
    p.point_at_pixel(639, 479, "pointer at the bottom right of the screen");
    p.point_at_pixel(p.cell_px(1), 479, "pointer below the grid");
    // Both values are in screen pixels: top lies 8 above cell_py(0), and right_of_grid 40 beyond
    // cell_px of the last column.
    const int top = p.cell_py(0) - 8, right_of_grid = p.cell_px(p.library().width - 1) + 40;
    // The stroke starts 20 pixels below top, rises to 30 above it and then comes down past the
    // right side, so it leaves the grid over two different edges with the button held.
    p.stroke_pixels("left", {{p.cell_px(2), top + 20}, {p.cell_px(4), top - 30}, {right_of_grid, top + 40}},
                    "left stroke leaving the grid");
}

void buttons_that_do_not_draw(Plan& p) {
    p.press_without_drawing("both", {6, 9}, "both buttons");
    p.press_without_drawing("middle", {2, 3}, "middle button");
    // After both presses the model must still count as unmodified, which a single drawn dot would
    // change.
    EXPECT_FALSE(p.model().modified);
}

struct EditCase {
    const char* name;
    void (*plan)(Plan&);
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the raw bytes
// of the struct.
void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

// Each name becomes part of a test name, so it must be unique here and hold only letters, digits
// or underscores.
const EditCase kCases[] = {
    {"ToggleDot", toggle_dot},
    {"WholeGlyphInvertFillClear", whole_glyph_invert_fill_clear},
    {"MirrorTwice", mirror_twice},
    {"FourRotations", four_rotations},
    {"RotationKeepsTheBlock", rotation_keeps_the_block},
    {"BlockCommands", block_commands},
    {"AnchorOnlyBlock", anchor_only_block},
    {"OneColumnMirror", one_column_mirror},
    {"WholeGlyphCopyAndPaste", whole_glyph_copy_and_paste},
    {"CutAndClippedPaste", cut_and_clipped_paste},
    {"PasteBeforeAnyCopy", paste_before_any_copy},
    {"BlockStaysOnTheNextGlyph", block_stays_on_the_next_glyph},
    {"SecondCopyReplacesTheClipboard", second_copy_replaces_the_clipboard},
    {"RowAndColumnShifts", row_and_column_shifts},
    {"OtherKeysInTheShiftMode", other_keys_in_the_shift_mode},
    {"ViewExchangeAndRestore", view_exchange_and_restore},
    {"MouseStrokes", mouse_strokes},
    {"MouseConfinedToTheGrid", mouse_confined_to_the_grid},
    {"ButtonsThatDoNotDraw", buttons_that_do_not_draw},
};

struct EditingCommands : ::testing::TestWithParam<std::tuple<EditCase, SampleLibrary>> {};

TEST_P(EditingCommands, ScreenFollowsTheRecordAfterEachStep) {
    const auto& [edit, lib] = GetParam();
    Session session;
    Plan plan(session.work.path(), lib, session.glyphs());
    // The case fills the plan and moves its model; session.run then takes the finished plan with
    // the real editor.
    edit.plan(plan);
    session.run(plan);
}

// The file name is cut at its dot, which a test name may not contain: "CHS16.FON" with ToggleDot
// gives "ToggleDot_CHS16".
std::string case_name(const ::testing::TestParamInfo<EditingCommands::ParamType>& info) {
    const std::string file = std::get<1>(info.param).file;
    return std::string(std::get<0>(info.param).name) + "_" + file.substr(0, file.find('.'));
}

// Combine pairs each case with each library in kWorked, so a plan has to suit all their sizes.
INSTANTIATE_TEST_SUITE_P(Cases, EditingCommands,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kWorked)), case_name);

// ---- one shift at the edge it would push out of: no dot moves, and yet
// leaving asks whether to save ----

struct EdgeShift {
    const char* name;
    // true inserts with F9, false removes with Shift-F9.
    bool insert;
    const char* direction;
};

void PrintTo(const EdgeShift& e, std::ostream* out) { *out << e.name; }

// An insertion is tried at the edge its direction points to, a removal at the opposite one.
const EdgeShift kEdgeShifts[] = {
    {"InsertRowUpAtTop", true, "Up"},           {"InsertRowDownAtBottom", true, "Down"},
    {"InsertColumnLeftAtLeft", true, "Left"},   {"InsertColumnRightAtRight", true, "Right"},
    {"RemoveRowUpAtBottom", false, "Up"},       {"RemoveRowDownAtTop", false, "Down"},
    {"RemoveColumnLeftAtRight", false, "Left"}, {"RemoveColumnRightAtLeft", false, "Right"},
};

struct ShiftAtTheEdge : ::testing::TestWithParam<std::tuple<EdgeShift, SampleLibrary>> {};

TEST_P(ShiftAtTheEdge, ChangesNoDotButCountsAsModified) {
    const auto& [edge, lib] = GetParam();
    Session session;
    Plan plan(session.work.path(), lib, session.glyphs());
    const std::string d = edge.direction;
    // The edge the dots would be pushed out of (insert) or pulled from (remove).
    const bool toward_far_edge = (d == "Down" || d == "Right") == edge.insert;
    // Insert Down gives true == true, the far edge; remove Down gives true == false, the near edge
    // at 0; remove Up gives false == false, the far edge again.
    const bool rows = d == "Up" || d == "Down";
    const int far_x = lib.width - 1, far_y = lib.height - 1;
    // Only the coordinate along the shift goes to the edge; column 5 or row 7 just has to lie
    // within the glyph.
    if (rows)
        plan.move_to(5, toward_far_edge ? far_y : 0);
    else
        plan.move_to(toward_far_edge ? far_x : 0, 7);
    plan.keys(std::string(edge.insert ? "F9 " : "Shift-F9 ") + d + " Esc", edge.name, shifts(edge.insert, {d}));
    EXPECT_EQ(plan.model().main, plan.worked_glyph());
    // The question is expected although the dots equal the start: the command itself counts as a
    // change, not a comparison of dots.
    EXPECT_TRUE(plan.expects_save_question());
    session.run(plan);
}

std::string edge_name(const ::testing::TestParamInfo<ShiftAtTheEdge::ParamType>& info) {
    const std::string file = std::get<1>(info.param).file;
    return std::string(std::get<0>(info.param).name) + "_" + file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Edges, ShiftAtTheEdge,
                         ::testing::Combine(::testing::ValuesIn(kEdgeShifts), ::testing::ValuesIn(kWorked)),
                         edge_name);

// ---- saving an edited glyph ----

struct SavedEdits : ::testing::TestWithParam<SampleLibrary> {};

TEST_P(SavedEdits, WriteTheEditedRecordAndNothingElse) {
    const SampleLibrary& lib = GetParam();
    Session session;
    Plan plan(session.work.path(), lib, session.glyphs());
    // (1, 1) lies outside the block marked next, columns 2 to 7 and rows 3 to 9, so the invert
    // does not touch this dot.
    plan.move_to(1, 1);
    plan.keys("Space", "a dot", does(&EditorModel::toggle_dot));
    plan.move_to(2, 3);
    plan.quietly("F6", does(&EditorModel::toggle_block_mark));
    plan.move_to(7, 9);
    plan.keys("F6 Shift-F5", "block inverted", [](EditorModel& m) {
        m.toggle_block_mark();
        m.invert_dots();
    });
    plan.keys("F7", "turned", does(&EditorModel::rotate_glyph));
    plan.keys("F9 Left Esc", "column inserted", shifts(true, {"Left"}));
    plan.save_in_place();
    session.run(plan);

    // The expected file starts from the untouched sample, not from the copy the editor worked on.
    std::string expected = read_file(sample_path(lib.file));
    // Records lie back to back from the start of the file, so with 32-byte records index 10 begins
    // at byte 320.
    const size_t offset = static_cast<size_t>(lib.pick_index) * lib.record_bytes();
    // If the edits cancelled out, the comparison at the end would pass even when nothing had been
    // saved.
    ASSERT_NE(expected.substr(offset, lib.record_bytes()), plan.saved_record()) << "the edits changed nothing";
    expected.replace(offset, lib.record_bytes(), plan.saved_record());
    // EXPECT_TRUE on the comparison keeps a failure from printing two whole binary files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(read_file(session.fonts.file(lib.file)) == expected) << "only the edited record differs";
}

// Here the name is the first five characters of the file name, so these must differ between the
// libraries and contain no dot.
INSTANTIATE_TEST_SUITE_P(Libraries, SavedEdits, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

// ---- the clipboard and the aux view across a font switch ----

struct Crossing {
    const char* name;
    // Both libraries are held by address, so the table relies on the constants staying alive while
    // the tests run.
    const SampleLibrary* from;
    const SampleLibrary* to;
    Dot paste_at;
};

const Crossing kCrossings[] = {
    {"Chs24ToChs16", &kChs24, &kChs16, {3, 2}},
    {"Chs24ToAsc", &kChs24, &kAsc, {2, 4}},
    {"AscToChs24", &kAsc, &kChs24, {14, 3}},
    {"Chs16ToAsc", &kChs16, &kAsc, {0, 4}},
    {"Chs24ToCha24", &kChs24, &kCha24, {5, 5}},
};

void PrintTo(const Crossing& c, std::ostream* out) { *out << c.name; }

struct FontSwitch : ::testing::TestWithParam<Crossing> {};

TEST_P(FontSwitch, ClipboardPastesCutOffAndAuxViewStaysForTheSameSize) {
    const Crossing& c = GetParam();
    Session session;
    Plan plan(session.work.path(), *c.from, session.glyphs());
    // The copy has to come before the exchange, which takes the glyph out of the main view.
    plan.keys("Shift-F4", "whole glyph copied", does(&EditorModel::copy_block));
    plan.keys("F4", "glyph parked in the aux view", does(&EditorModel::exchange_views));
    // The exchange has left a change, so this switch meets the save dialog; from here on the plan
    // works on the other library's glyph.
    plan.switch_library(*c.to);
    plan.move_to(c.paste_at.x, c.paste_at.y);
    plan.keys("F8", "pasted from the other library", does(&EditorModel::paste_block));
    // F5 comes last because an aux view copied in replaces the main view and would hide what the
    // paste did.
    plan.keys("F5", "aux view copied in", does(&EditorModel::copy_aux_to_main));
    session.run(plan);
    // The library left behind must match its sample byte for byte.
    EXPECT_EQ(read_file(session.fonts.file(c.from->file)), read_file(sample_path(c.from->file)))
        << "Esc in the save dialog of the switch writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Pairs, FontSwitch, ::testing::ValuesIn(kCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::e2e
