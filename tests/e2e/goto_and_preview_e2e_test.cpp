// Ctrl-G and Ctrl-T on the real editor: going to a glyph by each form of
// code in a 16-dot, a 24-dot and the ASCII library, the refusals, the save
// question first; and the text preview read back from the screenshot, dot
// by dot, with the editing screen put back as it was.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "e2e/screen_expect.h"
#include "support/test_rig.h"
#include "ui/text_preview.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

const std::string kGoTo = "key Ctrl-G\n";
const std::string kPreview = "key Ctrl-T\n";

struct GotoFixture : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        for (const ListEntry& e : {kChs16, kAscii, kCha24, kChs24, kChk24}) copy_sample(e.file, fonts.path());
    }
    RunResult run(const std::string& script) { return run_editor({"--font-dir", fonts.path()}, script, work.path()); }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    Screenshot png(const std::string& name) const { return read_png(work.file(name)); }
    // Record `index` of a library (-1: an empty glyph).
    std::string record(const ListEntry& lib, long index) const {
        const std::string file = read_file(fonts.file(lib.file));
        const auto bytes = static_cast<size_t>(lib.record_bytes());
        if (index < 0 || (static_cast<size_t>(index) + 1) * bytes > file.size()) return std::string(bytes, '\0');
        return file.substr(static_cast<size_t>(index) * bytes, bytes);
    }
};

void expect_text(const Screenshot& shot, int row, const char* utf8, int fg, const std::string& where) {
    EXPECT_EQ(cell_mismatches(shot, row, 1, gb(utf8), fg, 0), 0) << where << ": \"" << utf8 << "\" on row " << row;
}

void expect_glyph(const Screenshot& shot, const ListEntry& lib, const std::string& record, const std::string& where) {
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    EXPECT_EQ(grid_mismatches(shot, g, lib.layout(), record, 0, 0), 0) << where << ": the grid";
    EXPECT_EQ(preview_mismatches(shot, g.main_x, g.main_y, lib.layout(), record), 0) << where << ": the preview";
}

// ---- the field

TEST_F(GotoFixture, TheFieldStandsInTheDialogRows) {
    const RunResult r = run(open_entry(kChs16.rights) + kGoTo + "text 16 0\n" + shot("chinese.png") + "key Esc\n" +
                            shot("left.png") + "key F10\nkey y\n");
    const RunResult a = run(open_entry(kAscii.rights) + kGoTo + "text 6\n" + shot("ascii.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(a.status, 3) << a.err;
    const Screenshot chinese = png("chinese.png");
    expect_text(chinese, 11, "转到字符:", 15, "Chinese");
    expect_text(chinese, 12, "16 0", 7, "Chinese");
    expect_text(chinese, 13, "区位/内码/U+/字", 15, "Chinese");
    const Screenshot ascii = png("ascii.png");
    expect_text(ascii, 11, "转到字符:", 15, "ASCII");
    expect_text(ascii, 12, "6", 7, "ASCII");
    expect_text(ascii, 13, "码0-255/U+/字符", 15, "ASCII");
    // Esc: the rows cleared, the glyph where it was.
    const Screenshot left = png("left.png");
    EXPECT_EQ(unblank_cells(left, 11, 13, 1, 15), 0);
    expect_text(left, 9, "区位码: 01 01 ", 7, "after Esc");
}

// ---- each form of code, in each kind of library

struct GotoCase {
    const char* name;
    ListEntry lib;
    const char* typed;      // script lines, then Enter
    const char* code_text;  // row 9 afterwards
    long index;             // the record shown (-1: an empty glyph)
};

const GotoCase kGoes[] = {
    {"Chs16ZoneSpacePosition", kChs16, "text 16 01\n", "区位码: 16 01 ", 1410},
    {"Chs16FourDigits", kChs16, "text 1601\n", "区位码: 16 01 ", 1410},
    {"Chs16Gb2312Hex", kChs16, "text b0a1\n", "区位码: 16 01 ", 1410},
    {"Chs16Gb2312HexPrefixed", kChs16, "text 0xB0A1\n", "区位码: 16 01 ", 1410},
    {"Chs16CodePoint", kChs16, "text U+554A\n", "区位码: 16 01 ", 1410},
    {"Chs16TypedHanzi", kChs16, "text 啊\n", "区位码: 16 01 ", 1410},
    {"Chs16AsciiKeyIsItsFullWidthForm", kChs16, "key A\n", "区位码: 03 33 ", 220},
    {"Chs16PastTheFonWithoutAux", kChs16, "text 9001\n", "区位码: 90 01 ", -1},
    {"Chs24FourDigits", kChs24, "text 5448\n", "区位码: 54 48 ", 3619},
    {"Chs24Gb2312Hex", kChs24, "text D6D0\n", "区位码: 54 48 ", 3619},
    {"Chs24CodePoint", kChs24, "text U+4E2D\n", "区位码: 54 48 ", 3619},
    {"Chs24TypedHanzi", kChs24, "text 中\n", "区位码: 54 48 ", 3619},
    {"Chs24ItsLastRecord", kChs24, "text 87 94\n", "区位码: 87 94 ", 6767},
    {"Cha24FullWidthForm", kCha24, "text 0333\n", "区位码: 03 33 ", 220},
    {"AsciiDecimal", kAscii, "text 65\n", "ASCII : 65   ", 65},
    {"AsciiKey", kAscii, "key A\n", "ASCII : 65   ", 65},
    {"AsciiCodePoint", kAscii, "text U+0061\n", "ASCII : 97   ", 97},
    {"AsciiHex", kAscii, "text 0x41\n", "ASCII : 65   ", 65},
    // typed text arrives in GB2312; é and ° are code page 437's 130 and 248
    {"AsciiTypedAccentedLetter", kAscii, "text é\n", "ASCII : 130   ", 130},
    {"AsciiTypedDegreeSign", kAscii, "text °\n", "ASCII : 248   ", 248},
    {"AsciiLastCode", kAscii, "text 255\n", "ASCII : 255   ", 255},
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

struct GoingToACode : GotoFixture, ::testing::WithParamInterface<GotoCase> {};

TEST_P(GoingToACode, ShowsTheGlyphAndItsCode) {
    const GotoCase& c = GetParam();
    const DirContents before = dir_contents(fonts.path());
    const RunResult r =
        run(open_entry(c.lib.rights) + kGoTo + c.typed + "key Enter\n" + shot("went.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << "leaving asked nothing more: " << r.err;
    EXPECT_EQ(r.bells(), 0);
    const Screenshot went = png("went.png");
    expect_text(went, 9, c.code_text, 7, c.name);
    expect_glyph(went, c.lib, record(c.lib, c.index), c.name);
    EXPECT_EQ(unblank_cells(went, 11, 13, 1, 15), 0) << "the dialog rows cleared";
    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Forms, GoingToACode, ::testing::ValuesIn(kGoes),
                         [](const auto& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    ListEntry lib;
    const char* typed;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"Chs16ZoneOutsideTheSet", kChs16, "text 9501\n", "错误区位码!"},
    {"Chs16HexBelowA1", kChs16, "text 30A1\n", "错误码!"},
    {"Chs16CodePointNotInGb2312", kChs16, "text U+00C0\n", "错误码!"},
    {"Chs16NoCodeAtAll", kChs16, "text hello\n", "错误码!"},
    {"Chs24ZonesBeforeItsFirst", kChs24, "text 1501\n", "错误码!"},
    {"Chs24HasNoFullWidthForms", kChs24, "key A\n", "错误码!"},
    {"Cha24PastItsLastRecord", kCha24, "text 1601\n", "错误码!"},
    {"AsciiPast255", kAscii, "text 256\n", "错误码!"},
    {"AsciiHexPast255", kAscii, "text 0x100\n", "错误码!"},
    {"Chs16HexPrefixedNotGb2312", kChs16, "text 0x1601\n", "错误码!"},
    {"AsciiHasNoHanzi", kAscii, "text 啊\n", "错误码!"},
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

struct RefusingACode : GotoFixture, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusingACode, SaysSoAndStaysAfterAKey) {
    const RefusalCase& c = GetParam();
    const RunResult r = run(open_entry(c.lib.rights) + "key PgDn\n" + kGoTo + c.typed + "key Enter\n" +
                            shot("refused.png") + "key x\n" + shot("stayed.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << "one key took the message away: " << r.err;
    const Screenshot refused = png("refused.png");
    expect_text(refused, 12, c.message, 15, c.name);
    expect_text(refused, 13, "按键返回!", 15, c.name);
    const Screenshot stayed = png("stayed.png");
    EXPECT_EQ(unblank_cells(stayed, 11, 13, 1, 15), 0) << "the dialog rows cleared";
    expect_glyph(stayed, c.lib, record(c.lib, 1), c.name);
}

INSTANTIATE_TEST_SUITE_P(Codes, RefusingACode, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

// ---- the save question comes first, as for PgDn

struct QuestionCase {
    const char* name;
    const char* answer;  // after Ctrl-G on the modified glyph 16 02
    const char* then;    // in the field, Enter included
    const char* code_text;
    bool moved, written;
    bool asked_again;  // PgDn afterwards asks the question once more
};

const QuestionCase kAnswers[] = {
    {"NoDropsAndGoes", "key n\n", "text 2001\nkey Enter\n", "区位码: 20 01 ", true, false, false},
    {"YesSavesAndGoes", "key y\nkey Enter\n", "text 2001\nkey Enter\n", "区位码: 20 01 ", true, true, false},
    {"EscStaysWithTheChanges", "key Esc\n", "", "区位码: 16 02 ", false, false, true},
    // The changes were to be dropped for a move that did not come: kept.
    {"NoThenEscInTheFieldKeepsThem", "key n\n", "key Esc\n", "区位码: 16 02 ", false, false, true},
    {"NoThenARefusalKeepsThem", "key n\n", "text 0101\nkey Enter\nkey x\n", "区位码: 16 02 ", false, false, true},
    {"YesThenEscInTheFieldIsSaved", "key y\nkey Enter\n", "key Esc\n", "区位码: 16 02 ", false, true, false},
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

struct ModifiedGlyph : GotoFixture, ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ModifiedGlyph, IsOfferedForSavingFirst) {
    const QuestionCase& c = GetParam();
    const std::string original = read_file(fonts.file(kChs24.file));
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey Shift-F5\n" + kGoTo + shot("question.png") +
                            c.answer + c.then + shot("answered.png") + "key PgDn\n" + shot("next.png") + "key Esc\n");
    EXPECT_EQ(r.status, 3) << r.err;
    expect_text(png("question.png"), 12, "保存否 [y/n]? _", 14, "before the field");
    const Screenshot answered = png("answered.png");
    expect_text(answered, 9, c.code_text, 7, c.name);
    const std::string edited = inverted(original.substr(72, 72));
    expect_glyph(answered, kChs24, c.moved ? record(kChs24, 19 * 94 - 1410) : edited, c.name);
    std::string want = original;
    if (c.written) want.replace(72, 72, edited);
    EXPECT_TRUE(read_file(fonts.file(kChs24.file)) == want) << (c.written ? "saved at 16 02" : "nothing written");
    const Screenshot next = png("next.png");
    if (c.asked_again)
        expect_text(next, 12, "保存否 [y/n]? _", 14, "PgDn on the kept changes");
    else
        EXPECT_EQ(unblank_cells(next, 12, 12, 1, 15), 0) << "PgDn asked nothing";
}

INSTANTIATE_TEST_SUITE_P(Answers, ModifiedGlyph, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return info.param.name; });

// ---- the text preview

// One glyph of the line as the preview should show it.
struct Expected {
    std::string record;  // empty: a missing character's box
};

// Mismatching pixels of a glyph drawn at (x, y) with `scale` pixels a dot:
// the dots in `on` over `off`; a missing one a box in 7 with `inside` in it.
int glyph_mismatches(const Screenshot& shot, int x0, int y0, int scale, const ListEntry& lib, const Expected& e,
                     int on, int off, int inside) {
    const int w = lib.width * scale, h = lib.height * scale;
    const auto* bits = reinterpret_cast<const uint8_t*>(e.record.data());
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int want;
            if (e.record.empty())
                want = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 7 : inside;
            else
                want = lib.layout().get(bits, x / scale, y / scale) ? on : off;
            bad += shot.at(x0 + x, y0 + y) != want;
        }
    return bad;
}

struct PreviewCase {
    const char* name;
    ListEntry lib;
    const char* before;  // keys that set up the glyph being edited (16 02 in CHS16, then its dot 0,0 flipped)
    const char* typed;   // the line
    std::vector<long> records;  // per glyph: a record of the file, -1 missing, -2 the edited glyph, -3 a blank
};

const PreviewCase kLines[] = {
    // 啊, 阿 (edited), Ａ of zone 3, a zone-88 code CHS16.FON lacks, a blank, １
    {"Chs16", kChs16, "key Ctrl-G\ntext 1602\nkey Enter\nkey Space\n",
     "text 啊阿A\nkey 0x00F8\nkey 0x00A1\ntext  1\n", {1410, -2, 220, -1, -3, 204}},
    // 中, then A, which a library of zones 16 on lacks
    {"Chs24", kChs24, "key Space\n", "text 中A啊\n", {3619, -1, -2}},
    {"Ascii", kAscii, "key Ctrl-G\ntext 66\nkey Enter\nkey Space\n", "text AB啊b\n", {65, -2, -1, 98}},
    // characters of code page 437 typed in GB2312: é 130, ° 248
    {"AsciiCodePage437", kAscii, "key Space\n", "text é°A\n", {130, 248, 65}},
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

struct TextPreview : GotoFixture, ::testing::WithParamInterface<PreviewCase> {};

TEST_P(TextPreview, SetsTheLineInTheLibraryAndGoesBackOnAnyKey) {
    const PreviewCase& c = GetParam();
    const RunResult r = run(open_entry(c.lib.rights) + c.before + shot("before.png") + kPreview + c.typed +
                            shot("typed.png") + "key Enter\n" + shot("preview.png") + "key F7\n" + shot("after.png") +
                            kPreview + "text x\nkey Esc\n" + shot("escaped.png"));
    ASSERT_EQ(r.status, 3) << r.err;
    expect_text(png("typed.png"), 28, "预览文字 (回车显示, Esc 返回):", 15, "the prompt");

    const Screenshot preview = png("preview.png");
    expect_text(preview, 28, "按键返回...", 15, "the key hint");
    // The glyph being edited: the main view as the grid shows it.
    const Screenshot before = png("before.png");
    const ScreenGeometry& g = geometry_of(c.lib.width, c.lib.height);
    int unreadable = 0;
    const DotPicture edited = read_preview(before, g.main_x, g.main_y, c.lib.width, c.lib.height, &unreadable);
    ASSERT_EQ(unreadable, 0);
    const std::string edited_record = record_from_picture(edited, c.lib.print_layout);

    const int n = static_cast<int>(c.records.size());
    const PreviewLayout l = lay_out_preview(n, c.lib.width, c.lib.height);
    for (int i = 0; i < n; ++i) {
        Expected e;
        const long k = c.records[static_cast<size_t>(i)];
        e.record = k == -2 ? edited_record : k == -3 ? std::string(c.lib.record_bytes(), '\0') : k >= 0 ? record(c.lib, k) : "";
        const PixelPoint a = actual_place(l, i), m = magnified_place(l, i);
        EXPECT_EQ(glyph_mismatches(preview, a.x, a.y, 1, c.lib, e, 15, 1, 1), 0) << "actual size, glyph " << i;
        EXPECT_EQ(glyph_mismatches(preview, m.x, m.y, l.scale, c.lib, e, 4, 2, 0), 0) << "magnified, glyph " << i;
    }
    EXPECT_EQ(l.magnified_count, n);
    EXPECT_EQ(l.scale, 4);

    // Back to the editing screen exactly as it was, after F7 (which rotated
    // nothing) and after Esc in the field.
    const Screenshot after = png("after.png"), escaped = png("escaped.png");
    EXPECT_TRUE(after.pixels == before.pixels) << "the whole frame after the preview";
    EXPECT_TRUE(escaped.pixels == before.pixels) << "the whole frame after Esc";
}

INSTANTIATE_TEST_SUITE_P(Libraries, TextPreview, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return info.param.name; });

// Ctrl-T offers the line it set last: Enter sets it again, with the edit
// made since; a key typed replaces it.
TEST_F(GotoFixture, ThePreviewOffersItsLastLineAgain) {
    const RunResult r = run(open_entry(kChs16.rights) + "key Ctrl-G\ntext 1602\nkey Enter\n" + kPreview +
                            "text 啊阿\nkey Enter\nkey Esc\nkey Space\n" + shot("edited.png") + kPreview +
                            shot("offered.png") + "key Enter\n" + shot("again.png") + "key Esc\n" + kPreview +
                            "text 1\n" + shot("replaced.png"));
    ASSERT_EQ(r.status, 3) << r.err;
    expect_text(png("offered.png"), 29, "啊阿", 7, "the last line in the field");
    expect_text(png("replaced.png"), 29, "1 ", 7, "a key typed replaces it");

    const ScreenGeometry& g = geometry_of(16, 16);
    int unreadable = 0;
    const DotPicture edited = read_preview(png("edited.png"), g.main_x, g.main_y, 16, 16, &unreadable);
    ASSERT_EQ(unreadable, 0);
    ASSERT_NE(record_from_picture(edited, kChs16.print_layout), record(kChs16, 1411)) << "the edit was made";
    const Screenshot again = png("again.png");
    const PreviewLayout l = lay_out_preview(2, 16, 16);
    const Expected want[] = {{record(kChs16, 1410)}, {record_from_picture(edited, kChs16.print_layout)}};
    for (int i = 0; i < 2; ++i) {
        const PixelPoint a = actual_place(l, i);
        EXPECT_EQ(glyph_mismatches(again, a.x, a.y, 1, kChs16, want[i], 15, 1, 1), 0) << "glyph " << i;
    }
}

// Only Enter and Esc end a field: a key for a full field, and a function
// key or an arrow, ring and stay out, and the text goes on.
TEST_F(GotoFixture, FullFieldsAndKeysWithoutACharacterKeepTheText) {
    const std::string backspaces = [] {
        std::string keys;
        for (int i = 0; i < 14; ++i) keys += "key Backspace\n";
        return keys;
    }();
    const std::string seventy_nine(79, 'A');
    const RunResult r =
        run(open_entry(kChs16.rights) + kGoTo + "text U+554A        \nkey 7\nkey F1\n" + backspaces +
            "text 1602\nkey Enter\n" + shot("went.png") +                                       // 15 keys
            kPreview + "text AB\nkey F1\nkey Up\nkey Left\ntext C\nkey Enter\nkey Esc\n" + kPreview +  // F1, arrows
            shot("function.png") + "key Esc\n" + kPreview + "text " + seventy_nine +
            "\nkey B\nkey Backspace\ntext C\nkey Enter\nkey Esc\n" + kPreview + shot("full.png"));  // the 80th byte
    ASSERT_EQ(r.status, 3) << r.err;
    expect_text(png("went.png"), 9, "区位码: 16 02 ", 7, "the code typed after the 15th key");
    expect_text(png("function.png"), 29, "ABC ", 7, "F1 and the arrows left out");
    expect_text(png("full.png"), 29, (seventy_nine.substr(1) + "C").c_str(), 7, "the 80th byte left out");
    EXPECT_EQ(r.bells(), 6);  // 7 and F1; F1, Up and Left; B
}

TEST_F(GotoFixture, ThePreviewPinsItsPlaces) {
    // Two 16-dot glyphs: at actual size from (136, 16), magnified 4 times
    // from (136, 48), 68 pixels apart.
    const PreviewLayout l = lay_out_preview(2, 16, 16);
    EXPECT_EQ(std::vector<int>({actual_place(l, 1).x, actual_place(l, 1).y, magnified_place(l, 0).x,
                                magnified_place(l, 0).y, magnified_place(l, 1).x, l.scale}),
              std::vector<int>({152, 16, 136, 48, 204, 4}));
}

}  // namespace
}  // namespace fonedit::e2e
