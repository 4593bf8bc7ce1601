/*
 * Compares the built-in 8x16 byte glyphs and 16x16 GB2312 glyphs with Unifont's bitmaps, row by
 * row. Byte glyphs are looked up by character byte and Hanzi by zone and position. The last test
 * walks the whole zone table to check which places have a glyph and which give null.
 */
#include "platform/text_glyphs.h"

#include <gtest/gtest.h>

#include "support/unifont.h"

namespace fonedit {
namespace {

using testing::unifont_glyph;

// The 8x16 byte glyph equals Unifont's 8-wide glyph of code_point.
void expect_byte_glyph(uint8_t byte, uint32_t code_point) {
    auto ref = unifont_glyph(code_point);
    // Stops before the rows are compared, as a 16-wide reference would not fit the single byte
    // that a row has here.
    ASSERT_EQ(ref.width, 8) << std::hex << code_point;
    const uint8_t* g = byte_glyph(byte);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(g[r], ref.rows[r]) << "byte 0x" << std::hex << int(byte) << " row " << r;
}

TEST(TextGlyphs, AsciiIsUnifont) {
    for (int b = 0x20; b <= 0x7E; ++b) expect_byte_glyph(static_cast<uint8_t>(b), static_cast<uint32_t>(b));
}

// Bytes such as 0x80 and 0x82 are frame pieces here instead of their code page 437 letters, while
// 0x81 between them keeps its letter, as the next test checks.
TEST(TextGlyphs, FramePiecesAndArrows) {
    const std::pair<uint8_t, uint32_t> pieces[] = {
        {0x80, 0x250C}, {0x82, 0x2510}, {0x86, 0x2514}, {0x88, 0x2518}, {0x8A, 0x2502}, {0x89, 0x2500},
        {0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192}, {0x1B, 0x2190},
    };
    for (auto [byte, cp] : pieces) {
        expect_byte_glyph(byte, cp);
        // Counts rows with any pixel set. The comparison above would also pass if both glyphs were
        // blank, and this rules that out.
        int ink = 0;
        for (int r = 0; r < 16; ++r) ink += byte_glyph(byte)[r] != 0;
        EXPECT_GT(ink, 0) << std::hex << int(byte);
    }
    // The horizontal piece runs through the whole cell so that frames join.
    bool full_row = false;
    for (int r = 0; r < 16; ++r) full_row |= byte_glyph(0x89)[r] == 0xFF;
    EXPECT_TRUE(full_row);
}

TEST(TextGlyphs, OtherBytesAreCodePage437) {
    expect_byte_glyph(0x01, 0x263A);  // smiley
    expect_byte_glyph(0x81, 0x00FC);  // u umlaut
    expect_byte_glyph(0xB0, 0x2591);  // light shade
    expect_byte_glyph(0xDB, 0x2588);  // full block
    expect_byte_glyph(0xE0, 0x03B1);  // alpha
    for (int r = 0; r < 16; ++r) EXPECT_EQ(byte_glyph(0x00)[r], 0);
}

TEST(TextGlyphs, HanziIsUnifont) {
    // Zone and position are the two GB2312 bytes less 0xA0 each: B0 gives 16 and A1 gives 1.
    const uint8_t* g = hanzi_glyph(16, 1);  // B0A1
    ASSERT_NE(g, nullptr);
    auto ref = unifont_glyph(0x554A);
    ASSERT_EQ(ref.width, 16);
    for (int r = 0; r < 16; ++r) {
        // A row takes two bytes, the left half first, so row r is at 2r and 2r + 1.
        EXPECT_EQ(g[2 * r], ref.rows[r] >> 8) << r;
        EXPECT_EQ(g[2 * r + 1], ref.rows[r] & 0xFF) << r;
    }
}

TEST(TextGlyphs, NarrowGb2312SymbolIsCentred) {
    const uint8_t* g = hanzi_glyph(6, 1);  // A6A1 Greek capital alpha, 8 wide in Unifont
    ASSERT_NE(g, nullptr);
    auto ref = unifont_glyph(0x0391);
    ASSERT_EQ(ref.width, 8);
    // An 8-wide glyph in a 16-wide cell leaves four blank columns on either side, hence the shift
    // by 4: a row of 0xFF becomes 0x0FF0.
    for (int r = 0; r < 16; ++r) EXPECT_EQ((g[2 * r] << 8 | g[2 * r + 1]), ref.rows[r] << 4) << r;
}

TEST(TextGlyphs, EveryHanziPresentAndGapsAbsent) {
    int present = 0;
    for (int zone = 1; zone <= 94; ++zone) {
        for (int pos = 1; pos <= 94; ++pos) present += hanzi_glyph(zone, pos) != nullptr;
    }
    EXPECT_EQ(present, 7445);  // 682 symbols and 6763 Hanzi
    // Zones 16 to 87 are 72 times 94 places, 6768, less the five empty ones at the end of zone 55:
    // the 6763 Hanzi counted above.
    for (int zone = 16; zone <= 87; ++zone) {
        for (int pos = 1; pos <= 94; ++pos) {
            if (zone == 55 && pos >= 90) continue;
            EXPECT_NE(hanzi_glyph(zone, pos), nullptr) << zone << " " << pos;
        }
    }
    EXPECT_EQ(hanzi_glyph(55, 90), nullptr);
    EXPECT_EQ(hanzi_glyph(10, 1), nullptr);
    // Zones run from 1 to 94, and a number just outside gives null like an unused place.
    EXPECT_EQ(hanzi_glyph(0, 1), nullptr);
    EXPECT_EQ(hanzi_glyph(95, 1), nullptr);
    // A blank character still has a glyph, so null means absent and not empty.
    EXPECT_NE(hanzi_glyph(1, 1), nullptr);  // ideographic space
}

}  // namespace
}  // namespace fonedit
