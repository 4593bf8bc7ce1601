// BDF bitmap rows as editors and tools write them: however a row is
// spelled, its dots are the same, and a row that is no row is refused at
// its own line.
#include <gtest/gtest.h>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/sources/bdf_font.h"

namespace fonedit::fonlib {
namespace {

// A font of one 12x3 glyph whose rows are "8010", `row` and "F000", the
// last two each followed by `end` (a line end, or a line end and more).
std::string font_with_row(const std::string& row, const std::string& end = "\n") {
    return "STARTFONT 2.1\nFONTBOUNDINGBOX 12 3 0 0\nCHARS 1\n"
           "STARTCHAR g\nENCODING 65\nBBX 12 3 0 0\nBITMAP\n"  // the bitmap's rows from line 8
           "8010\n" + row + end + "F000" + end + "ENDCHAR\nENDFONT\n";
}

TEST(BdfRows, EverySpellingOfARowGivesItsDots) {
    const struct {
        const char* name;
        std::string row, end;
    } cases[] = {
        {"plain", "A5F0", "\n"},
        {"lower case", "a5f0", "\n"},
        {"padding bits set", "A5FF", "\n"},
        {"digits past the width", "A5F0FFFF", "\n"},
        {"CR LF", "A5F0\r", "\r\n"},
        {"blanks before", " \tA5F0", "\n"},
        {"blanks after", "A5F0 \t", " \n"},
        {"blank lines before", "\n  \n\nA5F0", "\n"},
    };
    for (const auto& c : cases) {
        const BdfFont font = parse_bdf(font_with_row(c.row, c.end), "g.bdf");
        ASSERT_EQ(font.glyphs.size(), 1u) << c.name;
        const std::vector<uint8_t> want = {0x80, 0x10, 0xA5, 0xF0, 0xF0, 0x00};
        EXPECT_EQ(font.glyphs[0].bitmap.bytes, want) << c.name;
    }
}

TEST(BdfRows, ARowThatIsNoRowIsRefusedAtItsLine) {
    const struct {
        std::string row, message;
    } cases[] = {
        {"A5 F0", "g.bdf:9: bitmap row of g is too short"},
        {"A5F0 1", "g.bdf:9: bitmap row of g is too short"},
        {"A5F", "g.bdf:9: bitmap row of g is too short"},
        {"A5G0", "g.bdf:9: bad digit in the bitmap of g"},
        {"A5F0G", "g.bdf:9: bad digit in the bitmap of g"},
        {std::string("A5\0F0", 5), "g.bdf:9: bad digit in the bitmap of g"},
        {"\n\nA5G0", "g.bdf:11: bad digit in the bitmap of g"},
    };
    for (const auto& c : cases) {
        try {
            parse_bdf(font_with_row(c.row), "g.bdf");
            ADD_FAILURE() << "'" << c.row << "' was taken";
        } catch (const FonlibError& e) {
            EXPECT_EQ(e.what(), c.message) << "'" << c.row << "'";
        }
    }
    const std::string cut = "STARTFONT 2.1\nFONTBOUNDINGBOX 12 3 0 0\nSTARTCHAR g\nBBX 12 3 0 0\nBITMAP\n8010\nA5F0";
    try {
        parse_bdf(cut, "g.bdf");
        ADD_FAILURE() << "a cut bitmap was taken";
    } catch (const FonlibError& e) {
        EXPECT_STREQ(e.what(), "g.bdf:7: the file ends inside the bitmap of g");
    }
}

}  // namespace
}  // namespace fonedit::fonlib
