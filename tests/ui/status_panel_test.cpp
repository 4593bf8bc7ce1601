/*
 * Checks the text that the program paints beside the grid and on the two key hint rows. Each test
 * builds a headless Screen, sets the EditorState fields its case needs, calls one drawing function
 * with the program's own labels, state and colours, and reads the surface back as text cells or
 * plain coloured cells. The panel and glyph code tests run once for each entry of their tables;
 * the others are single tests with fixed expectations.
 */
#include <ostream>
#include <string>

#include "format/gb2312.h"
#include "ui/texts.h"
#include "ui/ui_fixture.h"

namespace fonedit::ui_test {
namespace {

// Expected texts are written in UTF-8 but compared as GB2312, where the byte count is also the
// column count: 编辑 becomes four bytes and fills columns 1 to 4.
std::string gb(const std::string& utf8) { return utf8_to_gb2312(utf8).value(); }

// Expected panel of one geometry. With charset_row false, row 8 must keep the background;
// title_column is the 1-based column where both view titles start.
struct PanelCase {
    ScreenGeometry geometry;
    const char* font_row;  // row 2
    const char* kind_row;
    const char* style_row;
    const char* layout_row;
    const char* size_row;
    bool charset_row;
    int title_column;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PanelCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.geometry.name; }

const PanelCase kPanels[] = {
    {kGeometries[0], "字库: \\CHS16.FON", "类型: 中文", "字体: 宋体  ", "排列: 显示方式", "大小: 16 x 16", true, 9},
    {kGeometries[1], "字库: \\ASC12x24.FON", "类型: ASCII", "字体: 12*24 ", "排列: 打印方式", "大小: 12 x 24", false, 8},
    {kGeometries[2], "字库: \\CHS24.FON", "类型: 中文", "字体: 宋体  ", "排列: 显示方式", "大小: 24 x 24", true, 9},
};

class StatusPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(StatusPanel, DrawsLabelRowsAndViewTitles) {
    const PanelCase& c = GetParam();
    Screen screen(c.geometry.font);
    // Colour 9 over all 640 x 480 dots makes untouched cells differ from the black (0) ones that
    // draw_labels paints. The later checks for 9 depend on this fill coming first.
    screen.rig().surface.set_color(9);
    screen.rig().surface.rectangle(RectStyle::kFill, 0, 0, 639, 479);
    draw_labels(screen.program().labels(), screen.program().state(), screen.program().screen_layout(),
                screen.program().font(), screen.program().colours());
    const DisplaySurface& s = screen.surface();

    // Row 1 in prompt colour OR 0x0E: white.
    EXPECT_TRUE(text_shows(s, 1, 1, gb("编辑"), 15, 0));
    EXPECT_TRUE(text_shows(s, 2, 1, gb(c.font_row), 7, 0));
    EXPECT_TRUE(text_shows(s, 3, 1, gb(c.kind_row), 7, 0));
    EXPECT_TRUE(text_shows(s, 4, 1, gb(c.style_row), 7, 0));
    EXPECT_TRUE(text_shows(s, 5, 1, gb(c.layout_row), 7, 0));
    EXPECT_TRUE(text_shows(s, 6, 1, gb(c.size_row), 7, 0));
    EXPECT_TRUE(cells_are(s, 7, 1, 15, 9)) << "row 7 is not drawn";
    if (c.charset_row) {
        EXPECT_TRUE(text_shows(s, 8, 1, gb("字符集:国标  简"), 7, 0));
    } else {
        EXPECT_TRUE(cells_are(s, 8, 1, 15, 9)) << "no character set row for the ASCII library";
    }

    EXPECT_TRUE(text_shows(s, 17, c.title_column, gb("主视窗"), 7, 0));
    EXPECT_TRUE(text_shows(s, 19, c.title_column, gb("辅视窗"), 7, 0));
    // The title bands blank eight columns beside the previews, rows 17 to 21.
    for (int row : {18, 20, 21}) EXPECT_TRUE(cells_are(s, row, c.title_column, c.title_column + 7, 0)) << row;
    // 主视窗 takes six of the band's eight columns, so two blank ones remain on its row: columns 15
    // and 16 when the title starts at 9.
    EXPECT_TRUE(cells_are(s, 17, c.title_column + 6, c.title_column + 7, 0));
    // The rows just below and above the band still hold the fill colour, which pins the band to
    // rows 17 to 21.
    EXPECT_TRUE(cells_are(s, 22, c.title_column, c.title_column + 7, 9));
    EXPECT_TRUE(cells_are(s, 16, c.title_column, c.title_column + 7, 9));

    // draw_labels also moves the text position; this is where it must leave it.
    EXPECT_EQ(s.text_row(), 1);
    EXPECT_EQ(s.text_column(), 15);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so
// geometry.name has to obey that too.
INSTANTIATE_TEST_SUITE_P(Geometries, StatusPanel, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.geometry.name); });

// Text of row 25 from column `from` (1-based) to `to`: every Hanzi of the
// hint texts stands on two columns and two bytes, so bytes are columns.
std::string hint_columns(int from, int to) { return std::string(texts::kHintRow25).substr(from - 1, to - from + 1); }

TEST(KeyHints, RowsTwentyFiveAndTwentySixInHintColours) {
    Screen screen;
    draw_labels(screen.program().labels(), screen.program().state(), screen.program().screen_layout(),
                screen.program().font(), screen.program().colours());
    const DisplaySurface& s = screen.surface();
    const std::string row25 = texts::kHintRow25, row26 = texts::kHintRow26;
    EXPECT_TRUE(text_shows(s, 25, 1, row25, 15, 1));
    // The hint band runs to column 80. A text of 80 bytes would make the range start at 81, so
    // there is nothing left to check then.
    if (row25.size() < 80) {
        EXPECT_TRUE(cells_are(s, 25, static_cast<int>(row25.size()) + 1, 80, 1));
    }
    EXPECT_TRUE(text_shows(s, 26, 1, row26, 15, 1));
    // No length guard here: the text of row 26 has to stay shorter than 80 bytes.
    EXPECT_TRUE(cells_are(s, 26, static_cast<int>(row26.size()) + 1, 80, 1));
}

TEST(KeyHints, BlockVariantReplacesTheWordsItNames) {
    Screen screen;
    // Has to be set before draw_labels, which picks the hint words from the state it is given.
    screen.state().block_mark = BlockMark::kMarked;
    draw_labels(screen.program().labels(), screen.program().state(), screen.program().screen_layout(),
                screen.program().font(), screen.program().colours());
    const DisplaySurface& s = screen.surface();
    const std::string block = texts::kHintRow25Block;
    // The fixed columns below follow from this length: starting at column 17, the 48 bytes end at
    // 17 + 48 - 1 = 64. Another length would make them meaningless, so the test stops here.
    ASSERT_EQ(block.size(), 48u);

    EXPECT_TRUE(text_shows(s, 25, 1, hint_columns(1, 16), 15, 1));
    // mark_bg XOR 0x0E on the hint band.
    EXPECT_TRUE(text_shows(s, 25, 17, block, 13, 1));
    EXPECT_TRUE(text_shows(s, 25, 17, gb("剪块"), 13, 1));
    EXPECT_TRUE(text_shows(s, 25, 34, gb("块反相"), 13, 1));
    EXPECT_TRUE(text_shows(s, 25, 59, gb("块清除"), 13, 1));
    // The one column between the block words and column 66, where the ordinary hint text resumes.
    EXPECT_TRUE(cells_are(s, 25, 65, 65, 1));
    EXPECT_TRUE(text_shows(s, 25, 66, hint_columns(66, 80), 15, 1));
    EXPECT_TRUE(text_shows(s, 25, 66, gb("减行列"), 15, 1));
}

// One glyph position and the row 9 text expected for it. In the Hanzi libraries the text gives qu
// and wei as two digits each; in the ASCII library it gives glyph_index without padding zeros.
struct CodeCase {
    const char* name;
    int font;
    int32_t glyph_index;
    int qu, wei;
    const char* shown;
};
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class GlyphCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GlyphCode, ShowsZoneAndPositionOrAsciiCodeOnRowNine) {
    const CodeCase& c = GetParam();
    Screen screen(c.font);
    DisplaySurface& s = screen.rig().surface;
    s.set_color(9);
    // Row 9 covers y = (9 - 1) * 16 = 128 to 143. The fill reaches past column 16, so the last
    // check can tell that the drawn band ends at column 15.
    s.rectangle(RectStyle::kFill, 0, 128, 200, 143);  // row 9 and beyond its band
    EditorState& st = screen.state();
    st.glyph_index = c.glyph_index;
    st.current_qu = static_cast<int16_t>(c.qu);
    st.current_wei = static_cast<int16_t>(c.wei);

    show_glyph_code(screen.program().labels(), screen.program().state(), screen.program().font(), screen.program().colours());

    const std::string shown = gb(c.shown);
    EXPECT_TRUE(text_shows(s, 9, 1, shown, 7, 0));
    // A short text must still blank the band to column 15: "ASCII : 7   " has 12 bytes, so columns
    // 13 to 15 are checked.
    EXPECT_TRUE(cells_are(s, 9, static_cast<int>(shown.size()) + 1, 15, 0));
    EXPECT_TRUE(cells_are(s, 9, 16, 16, 9));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphCode,
                         ::testing::Values(CodeCase{"ZonePositionTwoDigits", kChs16, 1410, 16, 1, "区位码: 16 01 "},
                                           CodeCase{"FirstIndexAdded", kChs24, 0, 16, 1, "区位码: 16 01 "},
                                           CodeCase{"AsciiCode", kAsc12x24, 255, 3, 72, "ASCII : 255   "},
                                           CodeCase{"AsciiCodeOneDigit", kAsc12x24, 7, 1, 8, "ASCII : 7   "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state counts the cursor from 0 and the screen from 1, so x = 11, y = 23 reads 12 24. The
// first check relies on a new program starting with the cursor at 0, 0.
TEST(CursorPosition, ShowsColumnThenRowCountedFromOne) {
    Screen screen(kAsc12x24);
    ProgramProbe p = screen.program();
    const DisplaySurface& s = screen.surface();

    show_cursor_position(p.labels(), p.state(), p.colours());
    EXPECT_TRUE(text_shows(s, 10, 1, gb("光标: 01 01 "), 7, 0));

    screen.state().cursor_x = 11;
    screen.state().cursor_y = 23;
    show_cursor_position(p.labels(), p.state(), p.colours());
    EXPECT_TRUE(text_shows(s, 10, 1, gb("光标: 12 24 "), 7, 0));
    EXPECT_TRUE(cells_are(s, 10, 13, 15, 0));
}

}  // namespace
}  // namespace fonedit::ui_test
