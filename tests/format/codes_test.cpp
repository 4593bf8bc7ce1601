// Character codes: GB2312 zones and positions, their characters both ways
// and texts converted, code page 437, UTF-8 and the ASCII helpers.
#include <gtest/gtest.h>

#include "format/ascii.h"
#include "format/cp437.h"
#include "format/gb2312.h"
#include "format/utf8.h"

namespace fonedit {
namespace {

// Pins the code conversions to small tables of known values, mostly at the edges of ranges, and
// backs some of them with round trips over a whole range. A GB2312 character is handled as a
// position from 0 to 8835, counted through zones of 94; the character cases build their positions
// with position_of, so they rest on the QuWei cases. Refusals have fixed forms: -1 for no
// position, code or digit, 0 for no character, nullopt or a question mark for text.
TEST(QuWei, PositionsCountZonesOfNinetyFourFromZero) {
    // The position is (zone - 1) * 94 + (pos - 1): 16-01 gives 15 * 94 = 1410, and 94-94 gives 93
    // * 94 + 93 = 8835.
    const struct {
        int position, zone, pos;
    } cases[] = {{0, 1, 1}, {93, 1, 94}, {94, 2, 1}, {1410, 16, 1}, {8177, 87, 94}, {8178, 88, 1}, {8835, 94, 94}};
    for (const auto& c : cases) {
        const QuWei q = quwei_of(c.position);
        EXPECT_EQ(q.zone, c.zone) << c.position;
        EXPECT_EQ(q.pos, c.pos) << c.position;
        EXPECT_EQ(position_of(c.zone, c.pos), c.position);
    }
    // The table touches just the zone edges; this covers the positions between them and stops at
    // the first mismatch.
    for (int p = 0; p < kPositionCount; ++p) ASSERT_EQ(position_of(quwei_of(p).zone, quwei_of(p).pos), p);
}

TEST(QuWei, OnlyZonesAndPositionsOneToNinetyFourAreCodes) {
    EXPECT_TRUE(is_quwei(1, 1));
    EXPECT_TRUE(is_quwei(94, 94));
    for (auto [zone, pos] : {std::pair{0, 1}, {1, 0}, {95, 1}, {1, 95}, {-1, 5}}) EXPECT_FALSE(is_quwei(zone, pos));
    // BDF fonts of GB2312.1980-0 number 16-01 (B0 A1) as 0x3021.
    EXPECT_EQ(gb2312_row_column_code({16, 1}), 0x3021);
    EXPECT_EQ(gb2312_row_column_code({94, 94}), 0x7E7E);
}

// The user zones share one run of private-use characters that skips the zones between them: zones
// 10 to 15 hold 6 * 94 = 564 characters, U+E000 to U+E233, and 88-01 goes on at U+E234.
TEST(Gb2312, CharactersAtPositionsAndBack) {
    const struct {
        int zone, pos;
        char32_t cp;
    } cases[] = {
        {1, 1, 0x3000},   {1, 2, 0x3001},  {3, 33, 0xFF21}, {16, 1, 0x554A}, {87, 94, 0x9F44},
        {10, 1, 0xE000},  {15, 94, 0xE233}, {88, 1, 0xE234}, {94, 94, 0xE4C5},  // the user zones
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gb2312_code_point(position_of(c.zone, c.pos)), c.cp) << c.zone << "-" << c.pos;
        EXPECT_EQ(gb2312_position(c.cp), position_of(c.zone, c.pos)) << std::hex << c.cp;
    }
    // An empty place and a position past either end both give 0. The reverse lookup answers -1
    // instead, because 0 is a real position there.
    EXPECT_EQ(gb2312_code_point(position_of(2, 1)), 0u);  // unassigned
    EXPECT_EQ(gb2312_code_point(-1), 0u);
    EXPECT_EQ(gb2312_code_point(kPositionCount), 0u);
    EXPECT_EQ(gb2312_position(U'A'), -1);
    EXPECT_EQ(gb2312_position(0x1F600), -1);
}

TEST(Gb2312, TextsConvertBothWaysAndRefuseWhatHasNoForm) {
    EXPECT_EQ(gb2312_to_utf8("A\xB0\xA1 \xD7\xD6"), "A啊 字");
    // A byte outside GB2312, a lead byte cut off, a pair of unassigned bytes.
    EXPECT_EQ(gb2312_to_utf8("\x80x\xB0"), "?x?");
    EXPECT_EQ(gb2312_to_utf8("\xA2\xA1"), "?");
    // The expected literal is split because the A after \xA1 is itself a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(utf8_to_gb2312("啊A、"), std::optional<std::string>("\xB0\xA1" "A\xA1\xA2"));
    EXPECT_EQ(utf8_to_gb2312(""), std::optional<std::string>(""));
    EXPECT_EQ(utf8_to_gb2312("€"), std::nullopt);
    EXPECT_EQ(utf8_to_gb2312("\xC3"), std::nullopt);  // cut short
}

TEST(Cp437, EveryByteHasItsCharacterAndBack) {
    const struct {
        int byte;
        char32_t cp;
    } cases[] = {{0x01, 0x263A}, {0x41, U'A'}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0xDB, 0x2588}, {0xFF, 0x00A0}};
    for (const auto& c : cases) EXPECT_EQ(cp437_code_point(c.byte), c.cp) << c.byte;
    // Starts at 1 because byte 0 has no character to come back from. Passing also means that the
    // 255 characters all differ.
    for (int b = 1; b < 256; ++b) EXPECT_EQ(cp437_code(cp437_code_point(b)), b);
    EXPECT_EQ(cp437_code_point(0), 0u);  // blank, and no character's byte
    EXPECT_EQ(cp437_code(0), -1);
    EXPECT_EQ(cp437_code_point(256), 0u);
    EXPECT_EQ(cp437_code(0x554A), -1);
}

TEST(Utf8, EncodingsAreTheShortestFormsTheReaderTakes) {
    const struct {
        char32_t cp;
        const char* bytes;
    } cases[] = {{U'A', "A"},          {0x7F, "\x7F"},          {0x80, "\xC2\x80"},
                 {0x7FF, "\xDF\xBF"},  {0x800, "\xE0\xA0\x80"}, {0x554A, "啊"},
                 {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const auto& c : cases) {
        const std::string s = utf8_of(c.cp);
        EXPECT_EQ(s, c.bytes) << std::hex << c.cp;
        EXPECT_EQ(utf8_sequence_length(s, 0), s.size()) << std::hex << c.cp;
        EXPECT_TRUE(valid_utf8(s));
    }
    EXPECT_FALSE(valid_utf8("\xC0\x80"));      // overlong
    EXPECT_FALSE(valid_utf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(valid_utf8("A\xE5\x95"));     // cut short
}

TEST(Ascii, CaseAndHexDigitsOfAsciiAloneWhateverTheBytes) {
    EXPECT_EQ(upper("chs16.aux \xB0\xA1"), "CHS16.AUX \xB0\xA1");
    EXPECT_EQ(lower("ASC12x24.FON"), "asc12x24.fon");
    EXPECT_TRUE(equal_ignoring_case("Shift-F10", "shift-f10"));
    EXPECT_FALSE(equal_ignoring_case("F1", "F10"));
    EXPECT_FALSE(equal_ignoring_case("\xE0", "\xC0"));  // no Latin-1 case
    EXPECT_TRUE(starts_with_ignoring_case("0xABCD", "0X"));
    EXPECT_TRUE(ends_with_ignoring_case("font.HEX", ".hex"));
    EXPECT_FALSE(ends_with_ignoring_case("hex", ".hex"));
    // The refused characters include the direct neighbours of the digit ranges, such as / before 0
    // and : after 9, and \xB0 is the digit 0 with its high bit set.
    const struct {
        char c;
        int value;
    } digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1}, {'G', -1}, {' ', -1},
                  {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'\xB0', -1}};
    for (const auto& d : digits) EXPECT_EQ(hex_digit(d.c), d.value) << d.c;
}

}  // namespace
}  // namespace fonedit
