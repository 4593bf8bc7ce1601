// Unifont .hex files: lines read into glyph bytes or refused with their
// line, the glyph shapes the bytes make, and lines written back.
#include <gtest/gtest.h>

#include "format/hex_font.h"
#include "support/unifont.h"

namespace fonedit {
namespace {

// Feeds small .hex texts to read_hex_font and checks the glyph map, the order of the codes and the
// error text. In the reading and refusal cases index_hex_font gets the same text and has to agree,
// though it records just where the digits lie. Other cases turn glyph bytes into bitmaps with
// hex_rows and decode_hex_glyph, or read back what format_hex_line wrote. This helper fixes the
// name t.hex, which the expected errors start with.
std::optional<HexFont> read(const std::string& text, std::string* error = nullptr) {
    return read_hex_font(text, "t.hex", error);
}

TEST(HexFont, LinesGiveTheirGlyphsInFileOrderTheFirstOfACodeKept) {
    const std::string a16 = "0000000018242442427E424242420000";
    // Mixes what the reader has to accept: a comment, an empty line, CRLF, trailing blanks, a
    // lower-case code and a two-digit one. The last line repeats 41 with a blank glyph, so order
    // gets three entries while the map keeps two glyphs.
    const std::string text =
        "# a comment\n\n0041:" + a16 + "\r\n554a:" + std::string(64, 'F') + " \t\n41:" + std::string(32, '0');
    const std::optional<HexFont> font = read(text);
    ASSERT_TRUE(font);
    // The index finds the same first glyph of each code, by where its digits are.
    const std::optional<HexIndex> index = index_hex_font(text, "t.hex", nullptr);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->lines.size(), 2u);
    for (char32_t cp : {U'\x41', U'\x554A'}) {
        const HexIndex::Line* line = index->find(cp);
        ASSERT_TRUE(line);
        // digits_at is an offset into the text, so an index can be used just with the text it was
        // made from.
        EXPECT_EQ(hex_digit_bytes(std::string_view(text).substr(line->digits_at, line->digit_count)), font->glyphs.at(cp));
    }
    EXPECT_FALSE(index->find(0x42));
    EXPECT_EQ(font->order, (std::vector<char32_t>{0x41, 0x554A, 0x41}));
    ASSERT_EQ(font->glyphs.size(), 2u);
    const std::vector<uint8_t>& a = font->glyphs.at(0x41);
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a[4], 0x18);
    EXPECT_EQ(a[9], 0x7E);
    EXPECT_EQ(font->glyphs.at(0x554A), std::vector<uint8_t>(32, 0xFF));
}

TEST(HexFont, AMalformedLineIsRefusedWithItsNumberAndWhy) {
    // Near misses show which check answers. 30 zeros and 0x make an even 32 characters, so the
    // digit itself is at fault; 258 digits are 129 bytes, one more than 32x32 dots take; 34 digits
    // are 17 bytes, which 16 rows cannot share evenly.
    const struct {
        std::string line;
        const char* why;
    } cases[] = {
        {"0041 0000", "expected CODE:DIGITS"},
        {":00", "expected CODE:DIGITS"},
        {"123456789:00", "expected CODE:DIGITS"},
        {"00G1:" + std::string(32, '0'), "bad character code"},
        {"110000:" + std::string(32, '0'), "character code beyond Unicode"},
        {"0041:", "glyph digits must be whole bytes"},
        {"0041:" + std::string(31, '0'), "glyph digits must be whole bytes"},
        {"0041:" + std::string(30, '0') + "0x", "bad glyph digit"},
        {"0041:" + std::string(258, '0'), "glyph larger than 32x32 dots"},
        {"0041:" + std::string(34, '0'), "glyph size fits no glyph shape"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A good line goes first, so the number reported has to be 2.
        EXPECT_FALSE(read("0020:" + std::string(32, '0') + "\n" + c.line + "\n", &error)) << c.line;
        EXPECT_EQ(error, std::string("t.hex:2: ") + c.why) << c.line;
        std::string index_error;
        EXPECT_FALSE(index_hex_font("0020:" + std::string(32, '0') + "\n" + c.line + "\n", "t.hex", &index_error));
        EXPECT_EQ(index_error, error) << c.line;
    }
}

TEST(HexFont, TheBytesMakeTheShapeTheirRowsAllow) {
    // The width is bytes / rows * 8, so 48 bytes are 24 dots wide on 16 rows but 16 dots wide on
    // 24 rows.
    const struct {
        size_t bytes;
        int preferred_rows, width, height;
    } cases[] = {
        {16, 16, 8, 16},  {32, 16, 16, 16}, {48, 16, 24, 16}, {72, 24, 24, 24},
        {48, 24, 16, 24}, {32, 24, 16, 16},  // no 24-row shape: Unifont's 16 rows
        {128, 32, 32, 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex_rows(c.bytes, c.preferred_rows), c.height) << c.bytes;
        // 0x80 sets just the high bit of each byte, which has to come out as the leftmost of its
        // eight dots.
        const MonoBitmap b = decode_hex_glyph(std::vector<uint8_t>(c.bytes, 0x80), c.preferred_rows);
        ASSERT_EQ(b.width, c.width) << c.bytes;
        ASSERT_EQ(b.height, c.height) << c.bytes;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.get(x, y), x % 8 == 0) << c.bytes << " " << x << "," << y;
    }
    // 20 and 36 divide by neither 24 nor 16, and 130 is past the 128 bytes of a 32x32 glyph. Such
    // sizes give 0 rows and a bitmap without dots.
    for (size_t bytes : {0, 20, 36, 130}) {
        EXPECT_EQ(hex_rows(bytes, 24), 0) << bytes;
        EXPECT_EQ(decode_hex_glyph(std::vector<uint8_t>(bytes, 0xFF), 24).dots.size(), 0u) << bytes;
    }
}

TEST(HexFont, AWrittenLineReadsBackTheSame) {
    std::vector<uint8_t> rows(72);
    // The values wrap at 256 and begin 0, 37, 74, which is 00254A in hex.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 37);
    const std::string line = format_hex_line(0x9F44, rows);
    EXPECT_EQ(line.substr(0, 11), "9F44:00254A");
    EXPECT_EQ(format_hex_line(0x41, {0xAB}), "0041:AB\n");
    const std::optional<HexFont> font = read(line);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphs.at(0x9F44), rows);
}

// Unifont's own A, as its dots are drawn: the reader the tests and the
// text table share gets real glyphs right.
TEST(HexFont, UnifontsLetterAReadsAsItsPicture) {
    const char* const picture[16] = {
        "........", "........", "........", "........", "...##...", "..#..#..", "..#..#..", ".#....#.",
        ".#....#.", ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........", "........",
    };
    const MonoBitmap a = decode_hex_glyph(testing::unifont_bytes(U'A'), 16);
    // The size is settled first because the loop below reads 8 by 16 dots whatever the bitmap
    // holds.
    ASSERT_EQ(a.width, 8);
    ASSERT_EQ(a.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(a.get(x, y), picture[y][x] == '#') << x << "," << y;
    EXPECT_EQ(testing::unifont_bytes(0x554A).size(), 32u);  // 啊, 16 dots wide
    EXPECT_TRUE(testing::unifont_bytes(0xE000).empty());    // no private-use glyphs
}

}  // namespace
}  // namespace fonedit
