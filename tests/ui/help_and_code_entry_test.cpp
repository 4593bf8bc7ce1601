/*
 * Feeds scripted keys to the help screen, the Hanzi prompt and the ASCII picker, then checks the
 * pixels and program state they leave. A Screen supplies the program, its drawing surface and the
 * key queue: each test sets the state, queues any keys, calls one program method and reads back
 * the result. A script that runs out while a screen still waits makes the read throw
 * InputExhausted, which lets a test inspect a screen that has not been left.
 */
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "format/gb2312.h"
#include "platform/input_source.h"
#include "ui/texts.h"
#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

std::string gb(const std::string& utf8) { return utf8_to_gb2312(utf8).value(); }

TEST(HelpScreen, ShowsTheCommandTableUntilAKey) {
    Screen screen;
    // No key: the help stays up and the read runs dry.
    EXPECT_THROW(screen.program().show_help(), InputExhausted);
    const DisplaySurface& s = screen.surface();
    for (int i = 0; i < texts::kHelpLineCount; ++i)
        EXPECT_TRUE(text_shows(s, i + 2, 18, texts::kHelpLines[i], 15, 0)) << "line " << i;
    // The line is spelled out here instead of being taken from the table, so codes 0x18 to 0x1B
    // are checked as drawn glyphs on their own.
    EXPECT_TRUE(text_shows(s, 14, 18, "*  \x18 \x19 \x1A \x1B :", 15, 0)) << "the arrow glyphs";
}

TEST(HelpScreen, AnyKeyReturnsToTheFullyRedrawnScreen) {
    Screen helped(kChs24), plain(kChs24);
    for (Screen* s : {&helped, &plain}) s->load_sample(s->state().main_view);
    // Only the plain screen is redrawn by the test, so equal pixels on the other show that
    // show_help did its own full redraw on leaving.
    plain.program().redraw_all();
    helped.rig().keys("key Shift-F3\n");
    helped.program().show_help();
    EXPECT_TRUE(helped.rig().input.empty());
    EXPECT_EQ(0, std::memcmp(helped.surface().pixels(), plain.surface().pixels(), 640 * 480));
}

// A library file whose every record differs; the record of zone 16
// position 1 holds a real glyph.
class HanziScreen : public Screen {
public:
    explicit HanziScreen(int font) : Screen(font) {
        FontDescriptor& d = program().font();
        // The count must exceed 1410, the index of zone 16 position 1 in a font that starts at
        // zone 1, or the copy below would write outside the buffer.
        const int records = 1500;
        std::string bytes(static_cast<std::size_t>(records) * d.glyph_bytes, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i / d.glyph_bytes * 7 + 1);
        load_sample(sample_);
        // A zone has 94 positions, and first_index is where the file begins: 1410 - 0 = 1410 for
        // Chs16, 1410 - 1410 = 0 for Chs24.
        const int index = (16 - 1) * 94 - d.first_index;
        std::memcpy(&bytes[static_cast<std::size_t>(index) * d.glyph_bytes], sample_.data(), d.glyph_bytes);
        dir().write_file("FONT.FON", bytes);
        state().current_font_path = dir().file("FONT.FON");
        d.file_size = static_cast<int32_t>(bytes.size());
        d.glyph_count = records;

        DisplaySurface& s = rig().surface;
        // Colour 9 marks cells that nothing has drawn on, so clearing too few or too many of them
        // can be told apart.
        s.set_color(9);
        s.rectangle(RectStyle::kFill, 0, 176, 639, 207);  // the prompt rows 12 and 13
    }

    // Keeps index, zone and position in step. Glyph 20 of Chs24 gives 20 + 1410 = 1430, so zone
    // 1430 / 94 + 1 = 16 and position 1430 % 94 + 1 = 21.
    void set_glyph(int32_t index) {
        state().glyph_index = index;
        state().current_qu = static_cast<int16_t>((index + program().font().first_index) / 94 + 1);
        state().current_wei = static_cast<int16_t>((index + program().font().first_index) % 94 + 1);
        // This fill is not the empty bitmap, so a view that was never reloaded cannot pass for one
        // that read empty.
        state().main_view.fill(0x5A);
    }
    ::testing::AssertionResult prompt_rows_blank() {
        for (int row : {12, 13}) {
            // The error message takes 14 cells, six Hanzi of two cells and two marks. Column 15
            // must keep its 9, or the clearing ran too far.
            auto r = cells_are(surface(), row, 1, 14, 0);
            if (!r) return r;
            if (!(r = cells_are(surface(), row, 15, 15, 9))) return r;
        }
        return ::testing::AssertionSuccess();
    }
    bool main_view_is(const GlyphBitmap& b) {
        // Compares just the bytes the current font uses; whatever lies behind them in the buffer
        // does not count.
        return std::memcmp(state().main_view.data(), b.data(), state().bitmap_bytes()) == 0;
    }

    GlyphBitmap sample_{};
};

struct HanziCase {
    const char* name;
    int font;
    const char* script;
    int32_t glyph_index;
    int qu, wei;
    enum Glyph { kSample, kEmpty } glyph;
};
void PrintTo(const HanziCase& c, std::ostream* out) { *out << c.name; }

class EnterHanzi : public ::testing::TestWithParam<HanziCase> {};

TEST_P(EnterHanzi, TwoBytesNameTheGlyph) {
    const HanziCase& c = GetParam();
    HanziScreen screen(c.font);
    screen.set_glyph(20);
    screen.rig().keys(c.script);
    screen.program().enter_hanzi();

    EXPECT_EQ(screen.state().glyph_index, c.glyph_index);
    EXPECT_EQ(screen.state().current_qu, c.qu);
    EXPECT_EQ(screen.state().current_wei, c.wei);
    GlyphBitmap empty{};
    EXPECT_TRUE(screen.main_view_is(c.glyph == HanziCase::kSample ? screen.sample_ : empty));
    EXPECT_FALSE(screen.state().modified);
    EXPECT_TRUE(screen.prompt_rows_blank());
}

// 啊 is B0 A1 in GB2312; taking A0 from each byte gives zone 16, position 1. The last case sends A1
// A1, zone 1 position 1, and 0 * 94 + 0 - 1410 = -1410 lies before the file's first record: the
// selection still moves there, but the view is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterHanzi,
    ::testing::Values(HanziCase{"Chs16", kChs16, "text 啊\n", 1410, 16, 1, HanziCase::kSample},
                      HanziCase{"Chs24", kChs24, "text 啊\n", 0, 16, 1, HanziCase::kSample},
                      HanziCase{"BelowFirstZoneReadsEmpty", kChs24, "key 0x00A1\nkey 0x00A1\n", -1410, 1, 1,
                                HanziCase::kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnterHanzi, EscLeavesGlyphZoneAndPositionAsTheyWere) {
    // Esc comes once before any byte and once after the first, when half a code has been typed and
    // must be dropped.
    for (const char* script : {"key Esc\n", "key 0x00B0\nkey Esc\n"}) {
        SCOPED_TRACE(script);
        HanziScreen screen(kChs24);
        screen.set_glyph(100);
        const GlyphBitmap before = screen.state().main_view;
        screen.rig().keys(script);
        screen.program().enter_hanzi();
        EXPECT_EQ(screen.state().glyph_index, 100);
        EXPECT_EQ(screen.state().current_qu, (100 + 1410) / 94 + 1);
        EXPECT_EQ(screen.state().current_wei, (100 + 1410) % 94 + 1);
        EXPECT_TRUE(screen.main_view_is(before));
        EXPECT_TRUE(screen.prompt_rows_blank());
    }
}

TEST(EnterHanzi, BadPairBeepsAndAsksAgain) {
    HanziScreen screen(kChs16);
    screen.set_glyph(20);
    // The bytes 0x61 and 0x62 form no GB2312 pair. They are refused together with one bell, and
    // the second prompt then finds the script empty.
    screen.rig().keys("key a\nkey b\n");
    int bells = screen.bells_during([&] { EXPECT_THROW(screen.program().enter_hanzi(), InputExhausted); });
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(screen.state().glyph_index, 20);
    EXPECT_TRUE(text_shows(screen.surface(), 12, 1, gb("请输入汉字: "), 7, 0));
    EXPECT_TRUE(text_shows(screen.surface(), 13, 1, gb("错误码!再输入!"), 7, 0));

    // The same bad pair is now followed by a good one, which shows that the retry starts without a
    // leftover byte.
    HanziScreen again(kChs16);
    again.rig().keys("key a\nkey b\ntext 啊\n");
    bells = again.bells_during([&] { again.program().enter_hanzi(); });
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(again.state().glyph_index, 1410);
    EXPECT_TRUE(again.main_view_is(again.sample_));
    EXPECT_TRUE(again.prompt_rows_blank());
}

// The ASCII table: code n at row 4 + n / 16, column 33 + 2 (n mod 16).
int table_row(int code) { return 4 + code / 16; }
// Code 0x41 is 65, so it stands in row 4 + 65 / 16 = 8 and column 33 + 2 * 1 = 35.
int table_column(int code) { return 33 + 2 * (code % 16); }

TEST(PickAscii, DrawsAllCodesWithTheCurrentOneHighlighted) {
    Screen screen(kAsc12x24);
    screen.state().glyph_index = 0x41;
    EXPECT_THROW(screen.program().pick_ascii(), InputExhausted);
    const DisplaySurface& s = screen.surface();
    for (int code = 0; code < 256; ++code) {
        const int fg = code == 0x41 ? screen.colours().dots_fg : screen.colours().aux_fg;
        // A std::string of length one carries code 0 as well, where a C string would be empty.
        // ASSERT ends the test at the first wrong code instead of reporting each one.
        ASSERT_TRUE(text_shows(s, table_row(code), table_column(code), std::string(1, static_cast<char>(code)), fg, 0))
            << "code " << code;
        ASSERT_TRUE(cells_are(s, table_row(code), table_column(code) - 1, table_column(code) - 1, 0));
    }
    EXPECT_TRUE(cells_are(s, 4, 65, 65, 0));
    EXPECT_TRUE(cells_are(s, 20, 32, 65, 0));
}

TEST(PickAscii, TypedKeyMovesTheHighlightWithoutChoosing) {
    Screen screen(kAsc12x24);
    screen.state().glyph_index = 0x30;
    screen.rig().keys("key A\n");
    EXPECT_THROW(screen.program().pick_ascii(), InputExhausted);
    EXPECT_EQ(screen.state().glyph_index, 0x30);
    EXPECT_TRUE(text_shows(screen.surface(), 8, 35, "A", screen.colours().dots_fg, 0));
    // The cell the highlight left must go back to the normal colour, or two codes would look
    // current.
    EXPECT_TRUE(text_shows(screen.surface(), table_row(0x30), table_column(0x30), "0", screen.colours().aux_fg, 0));
}

struct PickCase {
    const char* name;
    int32_t start;
    const char* script;
    int32_t chosen;
};
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickAsciiKeys : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickAsciiKeys, MovesThroughTheTable) {
    const PickCase& c = GetParam();
    Screen screen(kAsc12x24);
    screen.state().glyph_index = c.start;
    screen.rig().keys(c.script);
    screen.program().pick_ascii();
    EXPECT_EQ(screen.state().glyph_index, c.chosen);
    // An empty queue shows that the picker stayed open until the script's last key.
    EXPECT_TRUE(screen.rig().input.empty());
}

// Arrows wrap inside the 16 by 16 table: Left from 0x20 gives 0x2F, not 0x1F, and Up from 0x05
// gives 0xF5. In the Esc case the highlight goes from 0x66 to 0x67 and 0x77, yet glyph 0x66 stays
// chosen.
INSTANTIATE_TEST_SUITE_P(Cases, PickAsciiKeys,
                         ::testing::Values(PickCase{"EnterChoosesTheStart", 0x7E, "key Enter\n", 0x7E},
                                           PickCase{"LeftWrapsInTheRow", 0x20, "key Left\nkey Enter\n", 0x2F},
                                           PickCase{"RightWrapsInTheRow", 0x2F, "key Right\nkey Enter\n", 0x20},
                                           PickCase{"UpWrapsInTheColumn", 0x05, "key Up\nkey Enter\n", 0xF5},
                                           PickCase{"DownWrapsInTheColumn", 0xF5, "key Down\nkey Enter\n", 0x05},
                                           PickCase{"HomeAndEnd", 0x33, "key End\nkey Enter\n", 0xFF},
                                           PickCase{"Home", 0x33, "key Home\nkey Enter\n", 0x00},
                                           PickCase{"LetterThenEnter", 0x00, "key A\nkey Enter\n", 0x41},
                                           PickCase{"ExtendedKeyGoesToCodeZero", 0x66, "key F1\nkey Enter\n", 0x00},
                                           PickCase{"EscKeepsTheGlyph", 0x66, "key Right\nkey Down\nkey Esc\n", 0x66}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::ui_test
