/*
 * Types scripted keys into the number and text input fields and checks the value returned, the
 * bells rung and the cells drawn; a last test covers clearing a block of cells. The fields start
 * at the surface's current text position, so FieldScreen paints the row in a marker colour and
 * sets that position before a read.
 */
#include <cstring>
#include <ostream>
#include <string>

#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

constexpr int kRow = 12, kColumn = 20;

// A screen whose field row is painted 9, with the text position at the field.
class FieldScreen : public Screen {
public:
    FieldScreen() {
        DisplaySurface& s = rig().surface;
        s.set_color(9);
        s.rectangle(3, 0, 16 * (kRow - 1), 639, 16 * kRow - 1);
        s.set_text_position(kRow, kColumn);
    }

    // The field shows `text` in colour 7 and blanks the rest of its
    // max_len + 1 cells; the cell after it is untouched.
    ::testing::AssertionResult field_shows(const std::string& text, int max_len) {
        auto r = text_shows(surface(), kRow, kColumn, text, 7, 0);
        if (!r) return r;
        // With max_len 2 and "12" the text fills columns 20 and 21, column 22 must be blank and
        // column 23 must still be 9.
        const int end = kColumn + max_len;
        const int after_text = kColumn + static_cast<int>(text.size());
        if (after_text <= end && !(r = cells_are(surface(), kRow, after_text, end, 0))) return r;
        return cells_are(surface(), kRow, end + 1, end + 1, 9);
    }
};

// A result of -1 means either Esc or a typed "-1"; the text shown tells them apart, since Esc puts
// the old value back.
struct NumberCase {
    const char* name;
    const char* script;
    int old_value, max_len;
    int result, bells;
    const char* shown;
};
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsTheNumberTypedInPlace) {
    const NumberCase& c = GetParam();
    FieldScreen screen;
    screen.rig().keys(c.script);
    int result = 0;
    const int bells = screen.bells_during([&] { result = screen.program().read_number(c.old_value, c.max_len); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(bells, c.bells);
    EXPECT_TRUE(screen.field_shows(c.shown, c.max_len));
    EXPECT_TRUE(screen.rig().input.empty()) << "every key is read, the one that ends a full field too";
}

// A key beyond max_len rings, is dropped and ends the field. Only leading digits count, so "4x5"
// gives 4, and text without any gives the old value. F1 is stored but hides itself and what
// follows: 1, F1, 2 fill three places while "1" is shown and returned, and the next key rings.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    ::testing::Values(
        NumberCase{"FullFieldEndsWithBellAndDropsTheKey", "key 1\nkey 2\nkey 3\n", 7, 2, 12, 1, "12"},
        NumberCase{"MinusOne", "key -\nkey 1\nkey Enter\n", 7, 2, -1, 0, "-1"},
        NumberCase{"LetterGivesOldValue", "key a\nkey Enter\n", 7, 2, 7, 0, "a"},
        NumberCase{"DigitsUpToTheFirstOtherCharacter", "key 4\nkey x\nkey 5\nkey Enter\n", 7, 3, 4, 0, "4x5"},
        NumberCase{"EscRestoresTheOldValue", "key 5\nkey Esc\n", 88, 3, -1, 0, "88"},
        NumberCase{"EscBeforeAnyKey", "key Esc\n", 123, 3, -1, 0, "123"},
        NumberCase{"EmptyEnterBeepsAndGoesOn", "key Enter\nkey 4\nkey Enter\n", 7, 3, 4, 1, "4"},
        NumberCase{"Backspace", "key Backspace\nkey 1\nkey 2\nkey Backspace\nkey 3\nkey Enter\n", 7, 3, 13, 0, "13"},
        NumberCase{"ExtendedKeyEndsTheVisibleText", "key 1\nkey F1\nkey 2\nkey Enter\n", 7, 3, 1, 0, "1"},
        NumberCase{"HiddenCharactersTakeRoom", "key 1\nkey F1\nkey 2\nkey 3\n", 7, 3, 1, 1, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadText, CallerBufferChangesOnlyWhenInputIsTaken) {
    FieldScreen screen;
    ProgramProbe p = screen.program();
    char buffer[80] = "abc";

    screen.rig().keys("key x\nkey y\nkey Esc\n");
    EXPECT_EQ(p.read_text(buffer, 5), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(screen.field_shows("abc", 5));

    // The second read must begin at the same cell, so the position is put back first.
    screen.rig().surface.set_text_position(kRow, kColumn);
    screen.rig().keys("key x\nkey y\nkey Enter\n");
    EXPECT_EQ(p.read_text(buffer, 5), 2);
    EXPECT_STREQ(buffer, "xy");
}

TEST(ReadText, LongerRequestsAreClampedToSeventyNine) {
    FieldScreen screen;
    std::string script;
    // The request for 150 is cut to 79, so the first 79 keys fill the field. Unlike in
    // read_number, a key too many rings but does not end the input, which goes on until Enter. The
    // buffer holds 200 bytes, enough even for an uncut request.
    for (int i = 0; i < 80; ++i) script += "key 7\n";
    screen.rig().keys(script + "key F1\nkey Up\nkey Enter\n");
    char buffer[200] = {};
    int taken = 0;
    const int bells = screen.bells_during([&] { taken = screen.program().read_text(buffer, 150); });
    EXPECT_EQ(taken, 79);
    EXPECT_EQ(bells, 3) << "the 80th key, F1 and Up ring and stay out; Enter ends the field";
    EXPECT_EQ(std::strlen(buffer), 79u);
}

TEST(ClearCells, BlanksTheRectangleInclusive) {
    Screen screen;
    DisplaySurface& s = screen.rig().surface;
    s.set_color(9);
    s.rectangle(3, 0, 0, 639, 479);
    // The last four arguments are top row, bottom row, left column and right column, counted from
    // 1. With cells 8 by 16 pixels, rows 3 to 4 are y 32 to 63 and columns 2 to 5 are x 8 to 39.
    clear_cells(screen.program().surface(), 0, 7, 3, 4, 2, 5);
    EXPECT_TRUE(area_is(s, 8, 32, 39, 63, 0));
    EXPECT_TRUE(cells_are(s, 3, 1, 1, 9));
    EXPECT_TRUE(cells_are(s, 3, 6, 6, 9));
    EXPECT_TRUE(cells_are(s, 2, 2, 5, 9));
    EXPECT_TRUE(cells_are(s, 5, 2, 5, 9));
}

}  // namespace
}  // namespace fonedit::ui_test
