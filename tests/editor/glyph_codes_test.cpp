// What a code typed into the go-to field names in each kind of library,
// and which glyphs a line of text sets for the text preview: pure
// functions of the text, the library and the main view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "editor/geometry.h"
#include "editor/glyph_codes.h"
#include "editor/text_glyphs.h"
#include "format/gb2312.h"

namespace fonedit::testing {
namespace {

// The libraries as the sample files measure: CHS16 without CHS16.AUX, a
// 24-dot Hanzi library of zones 16-87, the symbols library of zones 1-15.
FontDescriptor library(int font) {
    FontDescriptor d = default_font_table()[font];
    if (font == kChs16) d.glyph_count = kChs16MainRecords;
    if (font == kChs24) d.glyph_count = 6768;
    if (font == kCha24) d.glyph_count = 1410;
    return d;
}

std::string gb(const std::string& utf8) { return utf8_to_gb2312(utf8).value(); }

constexpr int32_t kBadQuWei = -1, kBadCode = -2;

struct CodeCase {
    int font;
    const char* typed;  // UTF-8
    int32_t index;      // or one of the two refusals
};

const CodeCase kCodes[] = {
    // 啊 is zone 16, position 1: record 1410 of CHS16, the first of CHS24
    {kChs16, "16 01", 1410}, {kChs16, "1601", 1410}, {kChs16, "16 1", 1410}, {kChs16, "  16  01 ", 1410},
    {kChs16, "B0A1", 1410}, {kChs16, "b0a1", 1410}, {kChs16, "0xB0A1", 1410}, {kChs16, "0Xb0a1", 1410},
    {kChs16, "0xA1A1", 0}, {kChs16, "U+554A", 1410}, {kChs16, "u+554a", 1410},
    {kChs16, "啊", 1410}, {kChs16, "  啊 ", 1410},
    {kChs16, "A", 220},      // an ASCII key: its full-width form, zone 3, position 33
    {kChs16, "5", 208},      // zone 3, position 21: a lone digit is a character here
    {kChs16, " ", 0},        // the ideographic space
    {kChs16, "U+0041", 220}, {kChs16, "U+3000", 0},
    {kChs16, "9401", 8742},    // past CHS16.FON: zones 88-94 are CHS16.AUX's, made by a save
    {kChs16, "U+E234", 8178},  // zone 88, position 1 in the private use area
    {kChs16, "9501", kBadQuWei}, {kChs16, "0001", kBadQuWei}, {kChs16, "16 95", kBadQuWei}, {kChs16, "00 00", kBadQuWei},
    {kChs16, "30A1", kBadCode},    // hex with a letter whose first byte is below A1h
    {kChs16, "0x1601", kBadCode},  // after 0x the digits are hex, never a zone and position
    {kChs16, "0xB0A", kBadCode}, {kChs16, "0xB0A1A", kBadCode}, {kChs16, "0x", kBadCode}, {kChs16, "0x41", kBadCode},
    {kChs16, "B0A0", kBadCode},    // nor may the second byte be
    {kChs16, "U+00C0", kBadCode},  // À: not in GB2312
    {kChs16, "U+1F600", kBadCode}, {kChs16, "U+110000", kBadCode}, {kChs16, "U+", kBadCode},
    {kChs16, "161", kBadCode}, {kChs16, "16011", kBadCode}, {kChs16, "1 6 01", kBadCode}, {kChs16, "abc", kBadCode},
    {kChs16, "啊啊", kBadCode}, {kChs16, "\t", kBadCode}, {kChs16, "", kBadCode}, {kChs16, "   ", kBadCode},
    // a library that begins at zone 16 and grows past its last record
    {kChs24, "1601", 0}, {kChs24, "B0A1", 0}, {kChs24, "啊", 0}, {kChs24, "U+554A", 0}, {kChs24, "8794", 6767},
    {kChs24, "9494", 7425},
    {kChs24, "1594", kBadCode}, {kChs24, "0101", kBadCode}, {kChs24, "A1A1", kBadCode}, {kChs24, "A", kBadCode},
    {kChs24, "9495", kBadQuWei},
    // the symbols library ends at its last record
    {kCha24, "0301", 188}, {kCha24, "A", 220}, {kCha24, "1594", 1409}, {kCha24, "A3C1", 220},
    {kCha24, "1601", kBadCode}, {kCha24, "啊", kBadCode},
    // the ASCII library: decimal codes, the character, a code point of code page 437
    {kAsc12x24, "65", 65}, {kAsc12x24, "065", 65}, {kAsc12x24, "0065", 65}, {kAsc12x24, " 7 ", 7},
    {kAsc12x24, "0", 0}, {kAsc12x24, "255", 255}, {kAsc12x24, "5", 5}, {kAsc12x24, "A", 65}, {kAsc12x24, "a", 97},
    {kAsc12x24, " ", 32}, {kAsc12x24, "U+0041", 65}, {kAsc12x24, "U+2591", 176},
    {kAsc12x24, "0x41", 65}, {kAsc12x24, "0X0041", 65}, {kAsc12x24, "0xff", 255}, {kAsc12x24, "0x0", 0},
    // a typed character arrives in GB2312 and stands for its code page 437 code
    {kAsc12x24, "é", 130}, {kAsc12x24, "°", 248}, {kAsc12x24, "α", 224}, {kAsc12x24, "─", 196},
    {kAsc12x24, "±", 241}, {kAsc12x24, "÷", 246},
    {kAsc12x24, "256", kBadCode}, {kAsc12x24, "00065", kBadCode}, {kAsc12x24, "-1", kBadCode},
    {kAsc12x24, "啊", kBadCode}, {kAsc12x24, "16 01", kBadCode}, {kAsc12x24, "B0A1", kBadCode},
    {kAsc12x24, "U+554A", kBadCode}, {kAsc12x24, "AB", kBadCode},
    {kAsc12x24, "0x100", kBadCode}, {kAsc12x24, "0x", kBadCode}, {kAsc12x24, "0xG1", kBadCode},
    {kAsc12x24, "Ａ", kBadCode},  // the full-width A is no character of code page 437
    {kAsc12x24, "é°", kBadCode},
};

TEST(TypedCode, NamesTheRecordOrIsRefused) {
    for (const CodeCase& c : kCodes) {
        const TypedCode got = read_typed_code(gb(c.typed), library(c.font), c.font != kCha24);
        const std::string where = std::string(default_font_table()[c.font].file_name()) + " \"" + c.typed + "\"";
        switch (c.index) {
            case kBadQuWei: EXPECT_EQ(got.verdict, CodeVerdict::kBadQuWei) << where; break;
            case kBadCode: EXPECT_EQ(got.verdict, CodeVerdict::kBadCode) << where; break;
            default:
                EXPECT_EQ(got.verdict, CodeVerdict::kGlyph) << where;
                EXPECT_EQ(got.index, c.index) << where;
        }
    }
}

// ---- the glyphs of a line of text

struct TextFixture : ::testing::Test {
    std::map<int32_t, GlyphBitmap> records;  // the library's non-empty records
    std::vector<int32_t> asked;

    RecordReader reader() {
        return [this](int32_t index, uint8_t* out) {
            asked.push_back(index);
            const auto r = records.find(index);
            if (r != records.end()) std::copy(r->second.begin(), r->second.end(), out);
        };
    }
    static GlyphBitmap filled(uint8_t byte) {
        GlyphBitmap b{};
        b.fill(byte);
        return b;
    }
};

TEST_F(TextFixture, EachCharacterItsRecordTheMissingOnesBoxes) {
    const FontDescriptor d = library(kChs16);
    EditorState st;
    set_up_geometry(st, d, false);
    st.glyph_index = 1411;  // 阿, edited: the main view, not its record
    st.main_view = filled(0x11);
    records[1410] = filled(0x01);  // 啊
    records[1411] = filled(0x02);
    records[220] = filled(0x03);   // Ａ
    // 啊, 阿, A, the space, zone 88 past CHS16.FON, 吖 with an empty record,
    // a lone first byte before a letter, and a first byte cut off at the end
    const std::string text = gb("啊阿A ") + "\xF8\xA1" + gb("吖") + "\xB0" "A" "\xB0";

    const std::vector<TextGlyph> g = glyphs_of_text(text, d, st, reader());
    struct Want {
        bool missing;
        uint8_t byte;
    };
    const Want want[] = {{false, 0x01}, {false, 0x11}, {false, 0x03}, {false, 0x00},
                         {true, 0x00},  {true, 0x00},  {true, 0x00},  {false, 0x03}};
    ASSERT_EQ(g.size(), std::size(want));
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].missing, want[i].missing) << "glyph " << i;
        if (!want[i].missing) {
            EXPECT_EQ(g[i].dots[0], want[i].byte) << "glyph " << i;
        }
    }
    for (int32_t index : asked) EXPECT_TRUE(index >= 0 && index < d.glyph_count) << "read record " << index;
}

TEST_F(TextFixture, TheAsciiLibraryHasNoHanziAndEveryByteAsItsCode) {
    const FontDescriptor d = library(kAsc12x24);
    EditorState st;
    set_up_geometry(st, d, false);
    st.glyph_index = 66;
    st.main_view = filled(0x42);
    records[65] = filled(0x41);
    records[130] = filled(0x82);  // é
    // é and ° of code page 437 (° with an empty record), Ａ of none
    const std::vector<TextGlyph> g = glyphs_of_text(gb("AB啊 Cé°Ａ"), d, st, reader());
    std::vector<bool> missing;
    for (const TextGlyph& glyph : g) missing.push_back(glyph.missing);
    EXPECT_EQ(missing, std::vector<bool>({false, false, true, false, true, false, true, true}));
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].dots[0], 0x41);
    EXPECT_EQ(g[1].dots[0], 0x42) << "the glyph being edited";
    EXPECT_EQ(g[5].dots[0], 0x82) << "é is code 130";
    EXPECT_NE(std::find(asked.begin(), asked.end(), 248), asked.end()) << "° is code 248";
}

TEST_F(TextFixture, ALibraryFromZone16LacksTheFullWidthForms) {
    const FontDescriptor d = library(kChs24);
    EditorState st;
    set_up_geometry(st, d, false);
    st.glyph_index = 5;
    records[0] = filled(0x07);
    const std::vector<TextGlyph> g = glyphs_of_text(gb("啊A 1"), d, st, reader());
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(std::vector<bool>({g[0].missing, g[1].missing, g[2].missing, g[3].missing}),
              std::vector<bool>({false, true, false, true}))
        << "zone 3 lies before the first record; a blank stays a blank";
    EXPECT_EQ(g[0].dots[71], 0x07);
}

}  // namespace
}  // namespace fonedit::testing
