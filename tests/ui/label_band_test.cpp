#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "ui/texts.h"
#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

// "AB啊": A in column 5, B in 6, the Hanzi in 7-8.
const std::string kLabel = "AB\xB0\xA1";

struct BandCase {
    const char* name;
    int text_color, band_color;
    int bottom_row, right_col;
};
void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class LabelBand : public ::testing::TestWithParam<BandCase> {};

// Inside the band glyphs come out text OR band on the band colour; past
// right_col they keep the text colour on colour 0; around the band the
// screen is untouched.
TEST_P(LabelBand, MergesBandColourIntoTextInsideTheBandOnly) {
    const BandCase& c = GetParam();
    Screen screen;
    DisplaySurface& s = screen.rig().surface;
    s.set_color(9);
    s.rectangle(RectStyle::kFill, 0, 0, 639, 479);

    screen.program().labels().set(kLabel.c_str());
    screen.program().labels().draw(3, 5, c.bottom_row, c.right_col, c.text_color, c.band_color);

    const int merged = c.text_color | c.band_color;
    auto colours_at = [&](int column, int* fg, int* bg) {
        *fg = column <= c.right_col ? merged : c.text_color;
        *bg = column <= c.right_col ? c.band_color : 0;
    };
    int fg, bg;
    colours_at(5, &fg, &bg);
    EXPECT_TRUE(text_shows(s, 3, 5, "A", fg, bg));
    colours_at(6, &fg, &bg);
    EXPECT_TRUE(text_shows(s, 3, 6, "B", fg, bg));
    colours_at(8, &fg, &bg);
    EXPECT_TRUE(text_shows(s, 3, 7, "\xB0\xA1", fg, bg));
    if (c.right_col > 8) {
        EXPECT_TRUE(cells_are(s, 3, 9, c.right_col, c.band_color));
    }
    for (int row = 4; row <= c.bottom_row; ++row) {
        EXPECT_TRUE(cells_are(s, row, 5, c.right_col, c.band_color));
    }

    const int last_col = c.right_col > 8 ? c.right_col : 8;
    EXPECT_TRUE(cells_are(s, 3, 4, 4, 9));
    EXPECT_TRUE(cells_are(s, 3, last_col + 1, last_col + 1, 9));
    EXPECT_TRUE(cells_are(s, 2, 4, last_col + 1, 9));
    EXPECT_TRUE(cells_are(s, c.bottom_row + 1, 4, last_col + 1, 9));

    // The text position stands just behind the text, for a field to follow.
    EXPECT_EQ(s.text_row(), 3);
    EXPECT_EQ(s.text_column(), 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelBand,
                         ::testing::Values(BandCase{"ColoursCombineBitwise", 4, 2, 3, 12},
                                           BandCase{"BandColourZeroKeepsTextColour", 7, 0, 3, 10},
                                           BandCase{"HintRowColours", 15 | 3, 1, 3, 10},
                                           BandCase{"TwoRowBand", 4, 2, 4, 10},
                                           BandCase{"TextRunsPastTheBand", 4, 2, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLine, KeepsAtMostEightyBytes) {
    Screen screen;
    ProgramProbe p = screen.program();
    const std::string long_text(100, 'x');

    p.labels().set(long_text.c_str());
    EXPECT_EQ(std::strlen(p.labels().line()), 80u);

    p.labels().format("%s-%d", long_text.c_str(), 42);
    EXPECT_EQ(std::string(p.labels().line()), std::string(80, 'x'));

    p.labels().format("%02d %02d", 16, 1);
    EXPECT_STREQ(p.labels().line(), "16 01");
    p.labels().set(p.labels().line() + 3);  // a part of itself
    EXPECT_STREQ(p.labels().line(), "01");
}

// The labels' own numbers are formatted without printf: the line is
// byte for byte what printf makes, to the last value and the last byte.
TEST(MessageLine, FormatsNumbersAsPrintfDoes) {
    Screen screen;
    ProgramProbe p = screen.program();
    const std::string long_text(76, 'y');
    const std::string formats[] = {texts::kCursorPosition, texts::kGlyphCodeQuWei, texts::kGlyphCodeAscii,
                                   long_text + "%02d%d", "%d%%", "%5d|%02d"};
    const int values[] = {0, 1, 9, 10, 99, 100, 12345, -1, -9, -10, 2147483647, -2147483647 - 1};
    for (const std::string& format : formats)
        for (int a : values)
            for (int b : {0, 7, -3, 1000000}) {
                char want[fonedit::LabelBand::kLineBytes];
                std::snprintf(want, sizeof want, format.c_str(), a, b);
                p.labels().format(format.c_str(), a, b);
                EXPECT_STREQ(p.labels().line(), want) << format << " " << a << " " << b;
            }
}

TEST(Beep, SoundsTheConsoleBell) {
    Screen screen;
    EXPECT_EQ(screen.bells_during([&] { screen.program().beep(); }), 1);
}

}  // namespace
}  // namespace fonedit::ui_test
