// The dialogs, the help screen, the code entries, glyph navigation,
// leaving the editor and the font switch, on the real editor: what the
// screen shows and what the font files hold afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "e2e/screen_expect.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

// A text expected at (row, column) in fg on bg.
struct TextAt {
    int row, column;
    const char* utf8;
    int fg, bg;
};

struct ScreenFixture : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        for (const ListEntry& e : {kChs16, kAscii, kCha24, kChs24, kChk24}) copy_sample(e.file, fonts.path());
    }
    // A continuation file of real glyphs: CHS16 records 1000 to 1657.
    void put_aux() const {
        write_file(fonts.file("CHS16.AUX"), read_file(fonts.file("CHS16.FON")).substr(1000 * 32, 658 * 32));
    }
    std::string record(const std::string& file, long index, int bytes) const {
        if (index < 0) return std::string(static_cast<size_t>(bytes), '\0');
        return read_file(fonts.file(file)).substr(static_cast<size_t>(index) * bytes, static_cast<size_t>(bytes));
    }
    std::string record(const ListEntry& lib, long index) const { return record(lib.file, index, lib.record_bytes()); }
    RunResult run(const std::string& script, const RunConditions& conditions = {}) {
        return run_editor({"--font-dir", fonts.path()}, script, work.path(), conditions);
    }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    Screenshot png(const std::string& name) const { return read_png(work.file(name)); }
};

void expect_texts(const Screenshot& shot, const std::vector<TextAt>& texts, const std::string& where) {
    for (const TextAt& t : texts)
        EXPECT_EQ(cell_mismatches(shot, t.row, t.column, gb(t.utf8), t.fg, t.bg), 0)
            << where << ": \"" << t.utf8 << "\" at row " << t.row << ", column " << t.column;
}

// The main view's grid and preview show `record`, the cursor on (cx, cy).
void expect_main_view(const Screenshot& shot, const ListEntry& lib, const std::string& record, int cx = 0, int cy = 0) {
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    EXPECT_EQ(grid_mismatches(shot, g, lib.layout(), record, cx, cy), 0);
    EXPECT_EQ(preview_mismatches(shot, g.main_x, g.main_y, lib.layout(), record), 0);
}

void expect_aux_view(const Screenshot& shot, const ListEntry& lib, const std::string& record) {
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    EXPECT_EQ(preview_mismatches(shot, g.aux_x, g.aux_y, lib.layout(), record), 0);
}

// ---- dialog and prompt texts at their rows, columns and colours

struct DialogCase {
    const char* name;
    ListEntry lib;
    const char* keys;  // after opening; the screenshot follows
    std::vector<TextAt> texts;
};

const DialogCase kDialogs[] = {
    {"OwnCodeQuestion", kChs16, "key F2\ntext 啊\nkey F3\n",
     {{11, 1, "存回位置 16 01", 15, 0}, {12, 1, " Y/(N)?", 15, 0}, {9, 1, "区位码: 16 01 ", 7, 0}}},
    {"AsciiCodeInFourDigits", kAscii, "key F2\nkey A\nkey Enter\nkey F3\n",
     {{11, 1, "存回位置 0065 ", 15, 0}, {12, 1, " Y/(N)?", 15, 0}, {9, 1, "ASCII : 65   ", 7, 0}}},
    {"ZoneField", kChs24, "key F3\nkey n\ntext 2\n", {{11, 1, "存回位置 区:", 15, 0}, {11, 13, "2", 7, 0}}},
    {"PositionField", kChs24, "key F3\nkey n\ntext 20\nkey Enter\ntext 5\n",
     {{11, 1, "存回位置 区:", 15, 0}, {11, 13, "20", 7, 0}, {12, 1, "存回位置 位:", 15, 0}, {12, 13, "5", 7, 0}}},
    {"QuestionAgainWithTheNewTarget", kChs24, "key F3\nkey n\ntext 20\nkey Enter\ntext 5\nkey Enter\n",
     {{11, 1, "存回位置 20 05", 15, 0}, {12, 1, " Y/(N)?", 15, 0}}},
    {"AsciiCodeField", kAscii, "key F3\nkey n\ntext 7\n", {{11, 1, "存回ASCII码:", 15, 0}, {11, 13, "7", 7, 0}}},
    {"AuxSaveLeavesTheDialog", kChs16, "key F3\nkey n\ntext 88\nkey Enter\ntext 2\nkey Enter\nkey Enter\n",
     {{11, 1, "存回位置 88 02", 15, 0}, {12, 1, " Y/(N)?", 15, 0}}},
    {"BadZoneMessage", kChs24, "key F3\nkey n\ntext 95\nkey Enter\n",
     {{12, 1, "错误区位码!", 15, 0}, {13, 1, "按键返回!", 15, 0}}},
    {"LeaveQuestion", kChs24, "key F10\n", {{12, 1, "退出 [y/n]? _", 14, 0}}},
    {"SaveQuestion", kChs24, "key Space\nkey PgDn\n", {{12, 1, "保存否 [y/n]? _", 14, 0}}},
    {"HanziPrompt", kChs16, "key F2\n", {{12, 1, "请输入汉字: ", 7, 0}}},
    {"HanziBadCode", kChs16, "key F2\ntext ab\n", {{12, 1, "请输入汉字: ", 7, 0}, {13, 1, "错误码!再输入!", 7, 0}}},
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

struct DialogText : ScreenFixture, ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogText, StandsAtItsPlaceInItsColours) {
    const DialogCase& c = GetParam();
    const RunResult r = run(open_entry(c.lib.rights) + c.keys + shot("dialog.png"));
    EXPECT_EQ(r.status, 3) << "the script ends in the dialog: " << r.err;
    expect_texts(png("dialog.png"), c.texts, c.name);
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogText, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return info.param.name; });

// ---- the number fields of the save dialog, read back from the target
// it offers next (the current glyph is zone 16, position 2)

struct FieldCase {
    const char* name;
    const char* typed;     // after F3 and N
    const char* question;  // the repeated first line
    int bells;
};

const FieldCase kFields[] = {
    {"TwoDigits", "text 20\nkey Enter\ntext 5\nkey Enter\n", "存回位置 20 05", 0},
    // A full field ends at the next key with the bell and does not keep that
    // key: the position field then meets Enter first, and beeps again.
    {"FullFieldEndsAtTheNextKey", "text 345\nkey Enter\ntext 4\nkey Enter\n", "存回位置 34 04", 2},
    {"BackspaceTakesBack", "text 9\nkey Backspace\ntext 30\nkey Enter\ntext 7\nkey Backspace\ntext 8\nkey Enter\n",
     "存回位置 30 08", 0},
    {"NoNumberKeepsTheOffer", "text a\nkey Enter\ntext x\nkey Enter\n", "存回位置 16 02", 0},
    {"EmptyEnterBeepsAndWaits", "key Enter\ntext 40\nkey Enter\nkey Enter\ntext 9\nkey Enter\n", "存回位置 40 09", 2},
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

struct NumberField : ScreenFixture, ::testing::WithParamInterface<FieldCase> {};

TEST_P(NumberField, GivesTheTargetOfferedNext) {
    const FieldCase& c = GetParam();
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey F3\nkey n\n" + c.typed + shot("again.png"));
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.bells(), c.bells);
    expect_texts(png("again.png"), {{11, 1, c.question, 15, 0}, {12, 1, " Y/(N)?", 15, 0}}, c.name);
}

INSTANTIATE_TEST_SUITE_P(Typing, NumberField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return info.param.name; });

// ---- help screen

TEST_F(ScreenFixture, HelpScreenCoversTheGridAndGoesOnAnyKey) {
    const RunResult r =
        run(open_entry(kChs24.rights) + "key PgDn\nkey F1\n" + shot("help.png") + "key F7\n" + shot("back.png") +
            "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << "F7 only ended the help screen: " << r.err;
    const Screenshot help = png("help.png");
    const std::string arrows = "\x18 \x19 \x1A \x1B";
    const std::vector<std::string> lines = {
        gb("*------------------ 编辑命令表 ------------------------*"),
        gb("*        F1 帮助                    F2 调字            *"),
        gb("*  Shift F1 转换字库          Shift F2 字体复原        *"),
        gb("*        F3 存字                    F4 主辅视窗交换    *"),
        gb("*  Shift F3 剪块 (CUT)        Shift F4 复制块          *"),
        gb("*        F5 复制辅视窗              F6 块标记开关      *"),
        gb("*  Shift F5 (主/块)反相       Shift F6 (主/块)填充     *"),
        gb("*        F7 字体旋转                F8 贴块 (PASTE)    *"),
        gb("*  Shift F7 (主/块)镜象       Shift F8 (主/块)清除     *"),
        gb("*        F9 加行列移动             F10 退出            *"),
        gb("*  Shift F9 减行列移动                                 *"),
        gb("*                                                      *"),
        "*  " + arrows + gb(" :  移动光标                                 *"),
        "*  Shift+ " + arrows + gb(" : 移动光标，画线／擦除               *"),
        gb("*  PgUp:      前一字符        PgDn:      后一字符      *"),
        gb("*  Ctrl+PgUp: 第一字符        Ctrl+PgDn: 最后字符      *"),
        gb("*  Home: 移动光标到左上角     End : 移动光标到右下角   *"),
        gb("*  空格: 点反相               回车键：重画             *"),
        gb("*  Esc : 退出                                          *"),
        gb("*                                                      *"),
        gb("*--------------- 请 按 任 意 键 返 回 -----------------*"),
    };
    ASSERT_EQ(lines.size(), 21u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 56u) << "line " << i;
        EXPECT_EQ(cell_mismatches(help, static_cast<int>(i) + 2, 18, lines[i], 15, 0), 0) << "help line " << i;
    }
    // The full redraw afterwards: the glyph is back, the rotation key did nothing.
    const Screenshot back = png("back.png");
    expect_main_view(back, kChs24, record(kChs24, 1));
    expect_texts(back, {{9, 1, "区位码: 16 02 ", 7, 0}}, "after help");
}

// The first page as the DOS editor drew it, recorded before the second page
// existed: rows 2 to 22, columns 18 to 73, pixel for pixel.
int first_help_page_mismatches(const Screenshot& shot) {
    const Screenshot recorded = read_png(std::string(FONEDIT_E2E_DATA_DIR) + "/help_first_page.png");
    int differing = 0;
    for (int y = 16; y < 352; ++y)
        for (int x = 136; x < 584; ++x) differing += shot.at(x, y) != recorded.at(x, y);
    return differing;
}

// PgDn or F1 turn to the second page, PgUp back; every other key ends the
// help on either page, Esc too (no question to leave).
TEST_F(ScreenFixture, HelpHasASecondPageOfTheKeysAddedSince) {
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\n" + shot("editing.png") + "key F1\n" +
                            shot("first.png") + "key PgDn\n" + shot("more.png") + "key PgUp\n" +
                            shot("first_again.png") + "key F1\n" + shot("more_by_f1.png") + "key F1\n" +
                            shot("ended_by_f1.png") + "key F1\nkey PgDn\nkey Esc\n" + shot("ended_by_esc.png") +
                            "key F1\nkey PgDn\nkey PgDn\n" + shot("ended_by_pgdn.png") + "key F1\nkey Esc\n" +
                            shot("first_ended_by_esc.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 0);
    for (const char* name : {"first.png", "first_again.png"})
        EXPECT_EQ(first_help_page_mismatches(png(name)), 0) << name << ": the first page as it always was";

    const Screenshot more = png("more.png");
    EXPECT_TRUE(png("more_by_f1.png").pixels == more.pixels) << "F1 turns to the same page as PgDn";
    EXPECT_GT(first_help_page_mismatches(more), 1000) << "the second page hides the first";
    expect_texts(more, {{2, 18, "*------------------ 编辑命令表 (续) -------------------*", 15, 0},
                        {3, 18, "*    Ctrl+G 转到字符                Ctrl+T 预览文字    *", 15, 0},
                        {4, 18, "*    Ctrl+Z 撤消                    Ctrl+Y 重做        *", 15, 0},
                        {5, 18, "*                             Ctrl+Shift+Z 重做        *", 15, 0},
                        {8, 18, "*      区位码  16 01  1601          内码  B0A1  0xB0A1 *", 15, 0},
                        {22, 18, "*--------- PgUp 上一页   请 按 任 意 键 返 回 ---------*", 15, 0}},
                 "second page");
    const Screenshot editing = png("editing.png");
    for (const char* name : {"ended_by_f1.png", "ended_by_esc.png", "ended_by_pgdn.png", "first_ended_by_esc.png"})
        EXPECT_TRUE(png(name).pixels == editing.pixels) << name << ": the editing screen as it was";
}

// ---- the ASCII table of the character pick

// Code n at row 4 + n / 16, column 33 + 2 (n mod 16), in aux_fg; the
// highlighted one in dots_fg. Both on black cells, blanks between.
void expect_ascii_table(const Screenshot& s, const std::string& name, int highlighted) {
    int wrong = 0;
    for (int n = 0; n < 256; ++n) {
        const std::string byte(1, static_cast<char>(n));
        wrong += cell_mismatches(s, 4 + n / 16, 33 + 2 * (n % 16), byte, n == highlighted ? 4 : 15, 0) != 0;
    }
    EXPECT_EQ(wrong, 0) << name << ": codes drawn wrongly, or not code " << highlighted << " highlighted";
    EXPECT_EQ(unblank_cells(s, 4, 19, 32, 32), 0) << name;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(unblank_cells(s, 4, 19, 34 + 2 * k, 34 + 2 * k), 0) << name;
}

TEST_F(ScreenFixture, AsciiTableHighlightFollowsTheKeysAndEnterChooses) {
    const RunResult r = run(open_entry(kAscii.rights) + "key PgDn\nkey PgDn\nkey PgDn\nkey F2\n" + shot("table.png") +
                            "key Left\nkey Left\nkey Left\nkey Left\nkey Up\n" + shot("wrapped.png") + "key A\n" +
                            shot("letter.png") + "key Enter\n" + shot("chosen.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    expect_ascii_table(png("table.png"), "table.png", 3);
    expect_ascii_table(png("wrapped.png"), "wrapped.png", 15 * 16 + 15);  // Left from column 0 to 15, Up from row 0 to 15
    expect_ascii_table(png("letter.png"), "letter.png", 0x41);

    const Screenshot chosen = png("chosen.png");
    expect_main_view(chosen, kAscii, record(kAscii, 65));
    expect_texts(chosen, {{9, 1, "ASCII : 65   ", 7, 0}}, "chosen");
}

// Typed text arrives as GB2312 bytes: a character of code page 437 jumps
// to its code, any other to its second byte's (where its two bytes' jumps
// would end); a lone byte leaves the key after it to act.
TEST_F(ScreenFixture, AsciiTableTakesTypedCharactersOfCodePage437) {
    const RunResult r = run(open_entry(kAscii.rights) + "key F2\ntext é\n" + shot("accent.png") + "text °\n" +
                            shot("degree.png") + "text 啊\n" + shot("hanzi.png") + "key 0x00B0\nkey End\n" +
                            shot("lone.png") + "text é\nkey Enter\n" + shot("chosen.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 0);
    expect_ascii_table(png("accent.png"), "é", 130);
    expect_ascii_table(png("degree.png"), "°", 248);
    expect_ascii_table(png("hanzi.png"), "啊", 0xA1);
    expect_ascii_table(png("lone.png"), "B0h, then End", 255);
    const Screenshot chosen = png("chosen.png");
    expect_main_view(chosen, kAscii, record(kAscii, 130));
    expect_texts(chosen, {{9, 1, "ASCII : 130   ", 7, 0}}, "chosen");
}

// ---- glyph code and glyph after navigation, wrapping at both ends

struct NavCase {
    const char* name;
    ListEntry lib;
    bool with_aux;
    const char* keys;
    const char* code_text;
    const char* file;  // where the glyph shown lies
    long index;        // its record there (-1: empty)
};

const NavCase kMoves[] = {
    {"Chs16PgUpWrapsToTheLast", kChs16, false, "key PgUp\n", "区位码: 87 94 ", "CHS16.FON", 8177},
    {"Chs16PgDnWrapsToTheFirst", kChs16, false, "key Ctrl-PgDn\nkey PgDn\n", "区位码: 01 01 ", "CHS16.FON", 0},
    {"Chs16CtrlPgDnWithAux", kChs16, true, "key Ctrl-PgDn\n", "区位码: 94 94 ", "CHS16.AUX", 657},
    {"Chs16PgDnIntoTheAuxFile", kChs16, true, "key F2\ntext 齄\nkey PgDn\n", "区位码: 88 01 ", "CHS16.AUX", 0},
    {"Chs16PgUpBackIntoTheFon", kChs16, true, "key F2\nkey 0x00F8\nkey 0x00A1\nkey PgUp\n", "区位码: 87 94 ",
     "CHS16.FON", 8177},
    {"Chs16ZonesPastTheFonWithoutAux", kChs16, false, "key F2\nkey 0x00F8\nkey 0x00A2\n", "区位码: 88 02 ",
     "CHS16.FON", -1},
    {"Chs24CtrlPgDn", kChs24, false, "key PgDn\nkey Ctrl-PgDn\n", "区位码: 87 94 ", "CHS24.FON", 6767},
    {"Chs24CtrlPgUp", kChs24, false, "key Ctrl-PgDn\nkey PgUp\nkey Ctrl-PgUp\n", "区位码: 16 01 ", "CHS24.FON", 0},
    {"Chs24PgUpWraps", kChs24, false, "key PgUp\n", "区位码: 87 94 ", "CHS24.FON", 6767},
    {"Chs24PgDnWraps", kChs24, false, "key PgUp\nkey PgDn\n", "区位码: 16 01 ", "CHS24.FON", 0},
    {"Chs24PgUpTwiceFromTheFirst", kChs24, false, "key F2\ntext 啊\nkey PgUp\nkey PgUp\n", "区位码: 87 93 ", "CHS24.FON",
     6766},
    {"Chs24CodeBeforeTheFile", kChs24, false, "key F2\nkey 0x00AA\nkey 0x00A1\n", "区位码: 10 01 ", "CHS24.FON", -1},
    {"Chs24PgDnFromBeforeTheFile", kChs24, false, "key F2\nkey 0x00AA\nkey 0x00A1\nkey PgDn\n", "区位码: 16 01 ",
     "CHS24.FON", 0},
    {"Chs24PgUpFromBeforeTheFile", kChs24, false, "key F2\nkey 0x00AA\nkey 0x00A1\nkey PgUp\n", "区位码: 87 94 ",
     "CHS24.FON", 6767},
    {"Cha24CtrlPgDn", kCha24, false, "key Ctrl-PgDn\n", "区位码: 15 94 ", "CHA24.FON", 1409},
    {"AsciiPgUpWraps", kAscii, false, "key PgUp\n", "ASCII : 255   ", "ASC12x24.FON", 255},
    {"AsciiPgDnWraps", kAscii, false, "key Ctrl-PgDn\nkey PgDn\n", "ASCII : 0   ", "ASC12x24.FON", 0},
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

struct Navigation : ScreenFixture, ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, ShowsTheGlyphAndItsCode) {
    const NavCase& c = GetParam();
    if (c.with_aux) put_aux();
    const RunResult r = run(open_entry(c.lib.rights) + c.keys + shot("moved.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Screenshot moved = png("moved.png");
    expect_texts(moved, {{9, 1, c.code_text, 7, 0}}, c.name);
    expect_main_view(moved, c.lib, record(c.file, c.index, c.lib.record_bytes()));
}

INSTANTIATE_TEST_SUITE_P(Moves, Navigation, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return info.param.name; });

// ---- the save question when a modified glyph is left for another

struct QuestionCase {
    const char* name;
    const char* answer;  // after PgDn on the modified glyph 16 04
    bool moved;
    bool written;
    const char* closing;  // to end the editor afterwards
};

const QuestionCase kAnswers[] = {
    {"EscStays", "key Esc\n", false, false, "key Esc\nkey y\nkey n\n"},
    {"NoMovesAndDrops", "key n\n", true, false, "key Esc\nkey y\n"},
    {"OtherKeyMovesAndDrops", "key x\n", true, false, "key Esc\nkey y\n"},
    {"YesSavesAndMoves", "key Y\nkey Enter\n", true, true, "key Esc\nkey y\n"},
    {"YesThenEscInTheDialogStillMoves", "key y\nkey Esc\n", true, false, "key Esc\nkey y\n"},
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

// The keys that leave the glyph: PgDn, or F2 and the next character typed
// (16 05 哎), which the entry reads only when the question lets it go on.
struct LeavingKey {
    const char* name;
    const char* keys;
    const char* after_answer;  // when the move goes on
};

const LeavingKey kLeavingKeys[] = {{"PgDn", "key PgDn\n", ""}, {"F2", "key F2\n", "text 哎\n"}};

struct LeavingAGlyph : ScreenFixture, ::testing::WithParamInterface<std::tuple<QuestionCase, LeavingKey>> {};

TEST_P(LeavingAGlyph, AsksWhetherToSave) {
    const auto& [c, leaving] = GetParam();
    const std::string original = read_file(fonts.file(kChs24.file));
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey PgDn\nkey PgDn\nkey Shift-F5\n" + leaving.keys +
                            shot("question.png") + c.answer + (c.moved ? leaving.after_answer : "") +
                            shot("answered.png") + c.closing);
    ASSERT_EQ(r.status, 0) << r.err;

    expect_texts(png("question.png"), {{12, 1, "保存否 [y/n]? _", 14, 0}}, "question");
    const Screenshot answered = png("answered.png");
    expect_texts(answered, {{9, 1, c.moved ? "区位码: 16 05 " : "区位码: 16 04 ", 7, 0}}, c.name);
    EXPECT_EQ(unblank_cells(answered, 11, 14, 1, 15), 0) << "prompt rows cleared";
    std::string want = original;
    if (c.written) want.replace(3 * 72, 72, inverted(original.substr(3 * 72, 72)));
    expect_main_view(answered, kChs24, c.moved ? want.substr(4 * 72, 72) : inverted(original.substr(3 * 72, 72)));
    EXPECT_TRUE(read_file(fonts.file(kChs24.file)) == want) << (c.written ? "saved at 16 04" : "nothing written");
}

INSTANTIATE_TEST_SUITE_P(Answers, LeavingAGlyph,
                         ::testing::Combine(::testing::ValuesIn(kAnswers), ::testing::ValuesIn(kLeavingKeys)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- F2 in a Chinese library: the typed Hanzi

struct HanziCase {
    const char* name;
    ListEntry lib;
    const char* keys;  // after opening
    const char* code_text;
    long index;
    int bells;
};

const HanziCase kHanzi[] = {
    {"FirstLevelOneInChs16", kChs16, "key F2\ntext 啊\n", "区位码: 16 01 ", 1410, 0},
    {"FirstLevelOneInChs24", kChs24, "key F2\ntext 啊\n", "区位码: 16 01 ", 0, 0},
    {"MiddleOfTheLibrary", kChs24, "key F2\ntext 中\n", "区位码: 54 48 ", 3619, 0},
    {"ModifiedGlyphDroppedAtTheSaveQuestion", kChs16, "key Shift-F5\nkey F2\nkey n\ntext 中\n", "区位码: 54 48 ", 5029, 0},
    {"BadCodeAskedAgain", kChs16, "key F2\ntext ab\ntext 啊\n", "区位码: 16 01 ", 1410, 1},
    {"EscAfterTheFirstByte", kChs24, "key PgDn\nkey PgDn\nkey PgDn\nkey F2\nkey 0x00B0\nkey Esc\n",
     "区位码: 16 04 ", 3, 0},
};

void PrintTo(const HanziCase& c, std::ostream* os) { *os << c.name; }

struct TypedHanzi : ScreenFixture, ::testing::WithParamInterface<HanziCase> {};

TEST_P(TypedHanzi, JumpsToItsGlyph) {
    const HanziCase& c = GetParam();
    const DirContents before = dir_contents(fonts.path());
    // Leaving asks nothing: the pick has replaced any change.
    const RunResult r = run(open_entry(c.lib.rights) + c.keys + shot("picked.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), c.bells);
    const Screenshot picked = png("picked.png");
    expect_texts(picked, {{9, 1, c.code_text, 7, 0}}, c.name);
    EXPECT_EQ(unblank_cells(picked, 12, 13, 1, 14), 0) << "prompt rows blanked";
    expect_main_view(picked, c.lib, record(c.lib, c.index));
    const DirContents after = dir_contents(fonts.path());
    EXPECT_TRUE(after == before) << differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Codes, TypedHanzi, ::testing::ValuesIn(kHanzi),
                         [](const auto& info) { return info.param.name; });

// ---- leaving the editor: F10 and Esc ask, then the save question until Y or N

struct LeaveCase {
    const char* name;
    const char* keys;  // on a modified glyph 16 02; the script must be used up exactly
    int save_questions;  // screenshots q1.png ... of the repeated question
    long written_at;     // GlyphIndex the glyph is saved at, -1: nothing written
};

const LeaveCase kLeaves[] = {
    {"F10NoStaysThenEscYesNo", "key F10\nkey n\nkey Esc\nkey y\nQ\nkey n\n", 1, -1},
    {"F10AsksAgainAfterEscAndOtherKeys", "key F10\nkey Y\nQ\nkey Esc\nQ\nkey x\nQ\nkey N\n", 3, -1},
    {"EscYesSaves", "key Esc\nkey y\nQ\nkey y\nkey Enter\n", 1, 1},
    {"F10YesSavesElsewhere", "key F10\nkey y\nQ\nkey y\nkey n\ntext 16\nkey Enter\ntext 1\nkey Enter\nkey Enter\n",
     1, 0},
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

struct LeavingTheEditor : ScreenFixture, ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheEditor, EndsOnlyAfterTheSaveQuestionIsAnswered) {
    const LeaveCase& c = GetParam();
    std::string answers;
    int shots = 0;
    for (const char* p = c.keys; *p;) {
        const char* end = std::strchr(p, '\n');
        const std::string line(p, end);
        answers += line == "Q" ? shot("q" + std::to_string(++shots) + ".png") : line + "\n";
        p = end + 1;
    }
    const std::string original = read_file(fonts.file(kChs24.file));
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey Shift-F5\n" + answers);
    ASSERT_EQ(r.status, 0) << "ended before the script did, or not at all: " << r.err;
    ASSERT_EQ(shots, c.save_questions);
    for (int k = 1; k <= shots; ++k)
        expect_texts(png("q" + std::to_string(k) + ".png"), {{12, 1, "保存否 [y/n]? _", 14, 0}}, "question " +
                                                                                                 std::to_string(k));
    std::string want = original;
    if (c.written_at >= 0) want.replace(static_cast<size_t>(c.written_at) * 72, 72, inverted(original.substr(72, 72)));
    EXPECT_TRUE(read_file(fonts.file(kChs24.file)) == want);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheEditor, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return info.param.name; });

// ---- Shift-F1: another library without leaving the editor

TEST_F(ScreenFixture, AuxViewCarriesAGlyphToAnother24DotLibrary) {
    const std::string song = record(kChs24, 3);
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey PgDn\nkey PgDn\nkey F4\nkey Shift-F1\n" +
                            "key Esc\n" +  // the save dialog F4 brought: the empty main view is dropped
                            "key Right\nkey Enter\n" + shot("kai.png") + "key PgDn\nkey F5\nkey F3\nkey Enter\n" +
                            shot("saved.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const Screenshot kai = png("kai.png");
    expect_texts(kai, {{9, 1, "区位码: 16 01 ", 7, 0}}, "Kai opened");
    EXPECT_EQ(cell_mismatches(kai, 2, 1, gb("字库: \\CHK24.FO"), 7, 0), 0);
    expect_main_view(kai, kChk24, record(kChk24, 0));
    expect_aux_view(kai, kChk24, song);

    expect_aux_view(png("saved.png"), kChk24, song);
    EXPECT_EQ(record(kChk24, 1), song) << "the Song glyph saved into the Kai library";
    EXPECT_EQ(read_file(fonts.file("CHK24.FON")).size(), 6768u * 72);
    EXPECT_EQ(read_file(fonts.file("CHS24.FON")), read_file(sample_path("CHS24.FON")));
}

TEST_F(ScreenFixture, SwitchToAnotherGlyphSizeEmptiesTheAuxView) {
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey F4\nkey Shift-F1\nkey Esc\n" +
                            "key Left\nkey Left\nkey Left\nkey Enter\n" + shot("chs16.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Screenshot s = png("chs16.png");
    expect_texts(s, {{9, 1, "区位码: 01 01 ", 7, 0}}, "CHS16 opened");
    expect_main_view(s, kChs16, record(kChs16, 0));
    expect_aux_view(s, kChs16, std::string(32, '\0'));
}

TEST_F(ScreenFixture, SwitchWithAModifiedGlyphGoesStraightToTheSaveDialog) {
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey Shift-F5\nkey Shift-F1\n" + shot("dialog.png") +
                            "key Enter\nkey Esc\n" + shot("back.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Screenshot dialog = png("dialog.png");
    expect_texts(dialog, {{11, 1, "存回位置 16 02", 15, 0}, {12, 1, " Y/(N)?", 15, 0}}, "no question first");
    EXPECT_EQ(record(kChs24, 1), inverted(read_file(sample_path("CHS24.FON")).substr(72, 72)));
    expect_texts(png("back.png"), {{9, 1, "区位码: 16 02 ", 7, 0}}, "Esc in the list");
}

// Esc in the save dialog and then in the list: nothing was saved and no
// other glyph came, so the edit is still there and still asks to be saved.
TEST_F(ScreenFixture, SwitchLeftWithEscKeepsTheEditAskingToBeSaved) {
    const std::string original = read_file(fonts.file(kChs24.file));
    const RunResult r = run(open_entry(kChs24.rights) + "key PgDn\nkey Shift-F5\nkey Shift-F1\nkey Esc\nkey Esc\n" +
                            "key Esc\nkey y\n" + shot("asked.png") + "key n\n");
    ASSERT_EQ(r.status, 0) << r.err;
    expect_texts(png("asked.png"), {{12, 1, "保存否 [y/n]? _", 14, 0}}, "the save question when leaving");
    EXPECT_TRUE(read_file(fonts.file(kChs24.file)) == original);
}

// Esc in the list, or a chosen library that cannot be opened: the editor
// comes back to the library, glyph, views, cursor and block it had, and
// later saves go to that library's file.
struct ReturnCase {
    const char* name;
    const char* list_keys;
    const char* refused_file;  // opening for reading refused after the list's check
    bool reports;
};

const ReturnCase kReturns[] = {
    {"EscInTheList", "key Right\nkey Right\nkey Esc\n", "", false},
    {"ChosenLibraryCannotBeOpened", "key Right\nkey Enter\n", "CHK24.FON", true},
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

struct SwitchReturns : ScreenFixture, ::testing::WithParamInterface<ReturnCase> {};

TEST_P(SwitchReturns, ToTheEditorAsItWas) {
    const ReturnCase& c = GetParam();
    RunConditions conditions;
    conditions.refuse_read_after_write_open = c.refused_file;
    // Glyph 16 04 parked in the aux view, the cursor on (4, 3) closing a block from (2, 1).
    const std::string before_switch = "key PgDn\nkey PgDn\nkey PgDn\nkey F4\n" + keys("Right", 2) + keys("Down") +
                                      "key F6\n" + keys("Right", 2) + keys("Down", 2) + "key F6\n";
    std::string script = open_entry(kChs24.rights) + before_switch + shot("before.png") +
                         "key Shift-F1\nkey Esc\n" + c.list_keys;  // Esc: the dialog for F4's change
    if (c.reports) script += shot("report.png") + "key Space\n";
    script += shot("back.png") + "key F5\nkey Shift-F5\nkey F3\nkey Enter\nkey Esc\nkey y\n";
    const RunResult r = run(script, conditions);
    ASSERT_EQ(r.status, 0) << r.err;

    if (c.reports) {
        const Screenshot report = png("report.png");
        EXPECT_EQ(shape_mismatches(report, 1, 1, gb("打开文件失败! 无权读取文件. 按键返回...")), 0);
    }
    const Screenshot before = png("before.png");
    const Screenshot back = png("back.png");
    // Pixel line 384 is both the grid's lower frame and the top of row 25,
    // which F6 drew over the frame before; the full redraw draws the frame last.
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640 && y != 384; ++x) differing += back.at(x, y) != before.at(x, y);
    EXPECT_EQ(differing, 0) << "the editing screen as it was before Shift-F1";
    expect_texts(back, {{9, 1, "区位码: 16 04 ", 7, 0}, {10, 1, "光标: 05 04 ", 7, 0}}, c.name);
    const std::string parked = read_file(sample_path("CHS24.FON")).substr(3 * 72, 72);
    expect_aux_view(back, kChs24, parked);

    // F5 brings the parked glyph back; Shift-F5 inverts the block that came
    // back with the editor; F3 saves it at 16 04 of CHS24.
    std::string want = parked;
    auto* dots = reinterpret_cast<uint8_t*>(want.data());
    for (int y = 1; y <= 3; ++y)
        for (int x = 2; x <= 4; ++x) kChs24.layout().set(dots, x, y, !kChs24.layout().get(dots, x, y));
    EXPECT_EQ(record(kChs24, 3), want);
    EXPECT_EQ(read_file(fonts.file("CHK24.FON")), read_file(sample_path("CHK24.FON")));
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchReturns, ::testing::ValuesIn(kReturns),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fonedit::e2e
