// The glyph sheet, render and diff, read back from their PNG pictures, and
// the CHS16.AUX that continues CHS16.FON as they and the other commands
// take it.
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "fonlib/fonlib_support.h"
#include "fonlib/library/library_diff.h"
#include "fonlib/library/library_file.h"
#include "fonlib/exports/text_render.h"
#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/sheet_bands.h"
#include "fonlib/output/sheet_text.h"
#include "support/png_reader.h"

namespace fonedit::fonlib::testing {
namespace {

using fonedit::testing::read_indexed_png;

// The glyph at (x, y) of a picture, `scale` pixels a dot, as the pixel of
// each dot's top left corner shows it: ink or not.
bool glyph_is_at(const IndexedImage& image, const Library& library, int record, int x, int y, int scale,
                 uint8_t ink) {
    const GlyphLayout layout = library.kind.layout();
    for (int gy = 0; gy < layout.height; ++gy) {
        for (int gx = 0; gx < layout.width; ++gx) {
            const size_t at = static_cast<size_t>(y + gy * scale) * image.width + x + gx * scale;
            if ((image.pixels[at] == ink) != layout.get(library.record(record), gx, gy)) return false;
        }
    }
    return true;
}

bool box_is_at(const IndexedImage& image, int x, int y, int w, int h, int scale) {
    auto pixel = [&](int dx, int dy) { return image.pixels[static_cast<size_t>(y + dy * scale) * image.width + x + dx * scale]; };
    return pixel(1, 1) == kTextBox && pixel(w - 2, h - 2) == kTextBox && pixel(w / 2, h / 2) == kTextPaper &&
           pixel(0, 0) == kTextPaper;
}

// The palette index of a colour in a picture, -1 when it has none.
int colour_index(const IndexedImage& image, Rgb colour) {
    for (size_t i = 0; i < image.palette.size(); ++i) {
        const Rgb& c = image.palette[i];
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b) return static_cast<int>(i);
    }
    return -1;
}

TEST(ExportedSheet, HoldsEveryGlyphOfTheZonesInRowsOf94OrOf16AtItsScaleBesideItsRowLabel) {
    const struct {
        const char* kind;
        std::vector<std::string> zones;
        int columns, rows, scale;
    } cases[] = {{"CHS24", {"--zones", "16-17"}, 94, 2, 2}, {"ASC12x24", {}, 16, 16, 1}};
    for (const auto& c : cases) {
        TempDir dir;
        const Library library = read_library(sample(c.kind), "");
        std::vector<std::string> args = {"export", sample(c.kind), "--format", "png", "--scale", std::to_string(c.scale),
                                         "-o", "sheet.png"};
        args.insert(args.end(), c.zones.begin(), c.zones.end());
        ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const IndexedImage image = read_indexed_png(dir.file("sheet.png"));
        const GlyphLayout layout = library.kind.layout();
        // Cells one dot apart; the labels take what is left, on top and on the left.
        const int pitch_x = (layout.width + 1) * c.scale, pitch_y = (layout.height + 1) * c.scale;
        const int left = image.width - c.columns * pitch_x, top = image.height - c.rows * pitch_y;
        ASSERT_GT(left, 0) << c.kind;
        ASSERT_GT(top, 0) << c.kind;
        const int ink = colour_index(image, Rgb{0, 0, 0});
        ASSERT_GE(ink, 0);
        for (int r = 0; r < c.rows; ++r) {
            for (int n = 0; n < c.columns; ++n) {
                EXPECT_TRUE(glyph_is_at(image, library, r * c.columns + n, left + n * pitch_x, top + r * pitch_y, c.scale,
                                        static_cast<uint8_t>(ink)))
                    << c.kind << " row " << r << " glyph " << n;
            }
            bool labelled = false;  // something drawn on the paper left of the row
            for (int y = top + r * pitch_y; y < top + (r + 1) * pitch_y; ++y) {
                for (int x = 0; x < left - c.scale; ++x) labelled |= image.pixels[static_cast<size_t>(y) * image.width + x] != 0;
            }
            EXPECT_TRUE(labelled) << c.kind << " row " << r;
        }
        // A dark line of the grid, one dot wide, between the cells of a row.
        const int gap = left + layout.width * c.scale;
        const uint8_t grid = image.pixels[static_cast<size_t>(top) * image.width + gap];
        ASSERT_LT(grid, image.palette.size());
        EXPECT_LE(image.palette[grid].r + image.palette[grid].g + image.palette[grid].b, 3 * 200) << c.kind;
        for (int y = top; y < top + layout.height * c.scale; ++y) {
            for (int x = gap; x < left + pitch_x; ++x) {
                ASSERT_EQ(image.pixels[static_cast<size_t>(y) * image.width + x], grid) << c.kind << " at " << x << "," << y;
            }
        }
    }
}

TEST(Render, SetsHanziAndAsciiLineAfterLineAndBoxesWhatNeitherHas) {
    TempDir dir;
    const Library song = read_library(sample("CHS24"), ""), ascii = read_library(sample("ASC12x24"), "");
    // 国A on the first line, ก (in neither) and 字 on the second.
    ToolRun run = run_fonlib({"render", sample("CHS24"), "国A\\nก字", "--ascii", sample("ASC12x24"), "-o", "t.png", "--scale",
                              "2"},
                             dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("'ก' U+0E01: no GB2312 code"), std::string::npos) << run.err;
    const IndexedImage image = read_indexed_png(dir.file("t.png"));
    ASSERT_EQ(image.width, (24 + 24) * 2);
    ASSERT_EQ(image.height, 2 * 24 * 2);
    EXPECT_TRUE(glyph_is_at(image, song, song.record_of_code_point(U'国'), 0, 0, 2, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, ascii, 'A', 48, 0, 2, kTextInk));
    EXPECT_TRUE(box_is_at(image, 0, 48, 24, 24, 2));
    EXPECT_TRUE(glyph_is_at(image, song, song.record_of_code_point(U'字'), 48, 48, 2, kTextInk));
}

TEST(Render, WithoutAnAsciiLibrarySetsAsciiInTheFullWidthForms) {
    TempDir dir;
    const Library chs16 = read_library(sample("CHS16"), "");
    ToolRun run = run_fonlib({"render", sample("CHS16"), "A 1", "-o", "t.png", "--scale", "1"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const IndexedImage image = read_indexed_png(dir.file("t.png"));
    ASSERT_EQ(image.width, 3 * 16);
    EXPECT_TRUE(glyph_is_at(image, chs16, chs16.record_of_code_point(U'Ａ'), 0, 0, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, chs16, chs16.record_of_code_point(U'　'), 16, 0, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, chs16, chs16.record_of_code_point(U'１'), 32, 0, 1, kTextInk));
}

TEST(Render, BreaksLinesAtEscapesAndLineBreaksAndCentresEachCellInItsLine) {
    TempDir dir;
    const Library chs16 = read_library(sample("CHS16"), ""), ascii = read_library(sample("ASC12x24"), "");
    // 啊 A \ on the first line (an escaped backslash), then "\n"; ☺, which only
    // code page 437 has, then a real CR LF; 国 on the third.
    ToolRun run = run_fonlib(
        {"render", sample("CHS16"), "啊A\\\\\\n☺\r\n国", "--ascii", sample("ASC12x24"), "-o", "t.png", "--scale", "1"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("(5 characters, 40x72 pixels)"), std::string::npos) << run.out;
    const IndexedImage image = read_indexed_png(dir.file("t.png"));
    ASSERT_EQ(image.width, 16 + 12 + 12);
    ASSERT_EQ(image.height, 3 * 24);
    EXPECT_TRUE(glyph_is_at(image, chs16, chs16.record_of_code_point(U'啊'), 0, 4, 1, kTextInk));  // 16 high in 24
    EXPECT_TRUE(glyph_is_at(image, ascii, 'A', 16, 0, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, ascii, '\\', 28, 0, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, ascii, 0x01, 0, 24, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, chs16, chs16.record_of_code_point(U'国'), 0, 52, 1, kTextInk));
}

// Without --scale a line is at least 48 pixels high: 3 pixels a dot for
// 16-dot lines, 2 for 24-dot ones. A space advances blank, from a library
// without zone 1 (CHS24) too, where it has no record, and unnamed.
TEST(Render, ScalesLinesToAtLeast48PixelsAndSetsSpacesBlank) {
    const struct {
        const char* kind;
        std::vector<std::string> ascii;
        int scale, space_width;
    } cases[] = {{"CHS16", {}, 3, 16},
                 {"CHS24", {}, 2, 24},
                 {"CHS24", {"--ascii", sample("ASC12x24")}, 2, 12},
                 {"CHS24", {"--with", sample("CHK24")}, 2, 24}};  // merged sources that lack a space too
    for (const auto& c : cases) {
        TempDir dir;
        std::vector<std::string> args = {"render", sample(c.kind), "国 字", "-o", "t.png"};
        args.insert(args.end(), c.ascii.begin(), c.ascii.end());
        const ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << c.kind;  // nothing missing
        const Library library = read_library(sample(c.kind), "");
        const int cell = library.kind.font.width, s = c.scale;
        const IndexedImage image = read_indexed_png(dir.file("t.png"));
        ASSERT_EQ(image.width, (2 * cell + c.space_width) * s) << c.kind;
        ASSERT_EQ(image.height, library.kind.font.height * s) << c.kind;
        EXPECT_TRUE(glyph_is_at(image, library, library.record_of_code_point(U'国'), 0, 0, s, kTextInk)) << c.kind;
        EXPECT_TRUE(glyph_is_at(image, library, library.record_of_code_point(U'字'), (cell + c.space_width) * s, 0, s, kTextInk))
            << c.kind;
        for (int y = 0; y < image.height; ++y) {
            for (int x = cell * s; x < (cell + c.space_width) * s; ++x) {
                ASSERT_EQ(image.pixels[static_cast<size_t>(y) * image.width + x], kTextPaper) << c.kind << " at " << x << "," << y;
            }
        }
    }
}

// CHS16's zones 88 to 94 lie in the CHS16.AUX beside it: a copy of the
// sample and a continuation of 100 records, 88-01 holding the sample's 国
// and 88-02 empty; 94-94 lies past its end.
class Chs16WithContinuation : public ::testing::Test {
protected:
    void SetUp() override {
        copy_sample(dir, "CHS16");
        chs16 = std::make_unique<Library>(read_library(sample("CHS16"), ""));
        const uint8_t* guo = chs16->record(chs16->record_of_code_point(U'国'));
        write_file(dir.file("CHS16.AUX"), std::string(guo, guo + 32) + std::string(99 * 32, '\0'));
    }
    TempDir dir;
    std::unique_ptr<Library> chs16;
};

TEST_F(Chs16WithContinuation, TakesTheUserZonesFromItAndSaysWhyItLacksOne) {
    // 啊, then 88-01, 88-02 and 94-94 (U+E234, U+E235, U+E4C5).
    ToolRun run = run_fonlib({"render", "CHS16.FON", "啊\uE234\uE235\uE4C5", "-o", "t.png", "--scale", "1"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("U+E235: 88-02, an empty record of CHS16.AUX"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("U+E4C5: 94-94, past the end of CHS16.AUX"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("U+E234"), std::string::npos) << run.err;
    const IndexedImage image = read_indexed_png(dir.file("t.png"));
    ASSERT_EQ(image.width, 4 * 16);
    EXPECT_TRUE(glyph_is_at(image, *chs16, chs16->record_of_code_point(U'啊'), 0, 0, 1, kTextInk));
    EXPECT_TRUE(glyph_is_at(image, *chs16, chs16->record_of_code_point(U'国'), 16, 0, 1, kTextInk));
    EXPECT_TRUE(box_is_at(image, 32, 0, 16, 16, 1));
    EXPECT_TRUE(box_is_at(image, 48, 0, 16, 16, 1));
}

TEST_F(Chs16WithContinuation, WithoutOneBoxesTheUserZonesAndNamesWhereTheyWouldBe) {
    ASSERT_EQ(std::remove(dir.file("CHS16.AUX").c_str()), 0);
    ToolRun run = run_fonlib({"render", "CHS16.FON", "\uE234", "-o", "t.png", "--scale", "1"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("U+E234: 88-01, kept in CHS16.AUX, and there is none beside the library"), std::string::npos)
        << run.err;
    EXPECT_TRUE(box_is_at(read_indexed_png(dir.file("t.png")), 0, 0, 16, 16, 1));
}

TEST_F(Chs16WithContinuation, RenderAndTheCExportRefuseOneThatIsNoLibraryAsTheyRefuseTheLibrary) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a library file"},
        {"text", [](const std::string& p) { write_file(p, "STARTFONT 2.1\n"); }, "it is a BDF font"},
        {"too long", [](const std::string& p) { write_file(p, std::string(700 * 32, '\0')); }, "too large to be a CHS16.AUX"},
    };
    const std::vector<std::string> commands[] = {{"render", "CHS16.FON", "啊", "-o", "out"},
                                                 {"export", "CHS16.FON", "--format", "c", "--chars", "啊", "-o", "out"}};
    for (const auto& c : cases) {
        ASSERT_EQ(std::remove(dir.file("CHS16.AUX").c_str()), 0);
        c.make(dir.file("CHS16.AUX"));
        for (const std::vector<std::string>& args : commands) {
            ToolRun run = run_fonlib(args, dir.path());
            EXPECT_EQ(run.status, 2) << args[0] << ", " << c.name;
            EXPECT_NE(run.err.find(c.said), std::string::npos) << args[0] << ", " << c.name << ": " << run.err;
            EXPECT_TRUE(read_file(dir.file("out")).empty()) << args[0] << ", " << c.name;
        }
    }
}

TEST(Render, OfChs16InAFileNamedChs16AuxTakesThatFileForNoContinuation) {
    TempDir dir;
    write_file(dir.file("CHS16.AUX"), read_file(sample("CHS16")));
    ToolRun run = run_fonlib({"render", "CHS16.AUX", "--kind", "CHS16", "啊", "-o", "t.png"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Chs16WithContinuation, TheCommandsOnFilesTakeChs16FonAlone) {
    for (const char* format : {"bdf", "c"}) {
        const std::string beside = std::string("beside.") + format, alone = std::string("alone.") + format;
        ASSERT_EQ(run_fonlib({"export", "CHS16.FON", "--format", format, "-o", beside}, dir.path()).status, 0);
        ASSERT_EQ(run_fonlib({"export", sample("CHS16"), "--format", format, "-o", alone}, dir.path()).status, 0);
        EXPECT_TRUE(read_file(dir.file(beside)) == read_file(dir.file(alone))) << format;
    }
}

// An import into CHS16.FON puts zones 88 to 94 where the editor saves
// them: 88-01 (GB2312 GL 0x7821) over the first record of the CHS16.AUX
// beside it, 94-94 (0x7E7E) past its end, which grows as the editor grows it.
TEST_F(Chs16WithContinuation, AnImportIntoChs16FonPutsZones88To94IntoIt) {
    write_file(dir.file("user.bdf"), gb2312_font_of_rows({{0x7821, "FFFF"}, {0x7E7E, "FFFF"}}));
    std::string want = read_file(dir.file("CHS16.AUX"));
    want.replace(0, 32, std::string(32, '\xFF'));
    want += std::string(557 * 32, '\0') + std::string(32, '\xFF');
    ToolRun run = run_fonlib({"import", "CHS16.FON", "--from", "user.bdf"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("2 of zones 88 to 94 in CHS16.AUX"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 records appended to CHS16.AUX, after 557 empty records up to them"), std::string::npos)
        << run.out;
    EXPECT_TRUE(read_file(dir.file("CHS16.AUX")) == want);
    EXPECT_TRUE(read_file(dir.file("CHS16.FON")) == read_file(sample("CHS16")));
}

TEST(Render, OfNoCharacterWritesNothing) {
    TempDir dir;
    ToolRun run = run_fonlib({"render", sample("CHS16"), "\\n", "-o", "t.png"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nothing written"), std::string::npos);
    EXPECT_TRUE(read_file(dir.file("t.png")).empty());
}

class DiffOfAnEditedCopy : public ::testing::Test {
protected:
    void SetUp() override {
        original = read_file(sample("CHS16"));
        edited = original;
        // 啊 (16-01) gains the dot at its top left corner.
        const size_t at = static_cast<size_t>(position_of(16, 1)) * 32;
        edited[at] = static_cast<char>(edited[at] ^ 0x80);
        write_file(dir.file("CHS16.FON"), edited);
    }
    TempDir dir;
    std::string original, edited;
};

TEST_F(DiffOfAnEditedCopy, NamesExactlyTheEditedGlyphAndDrawsItBeforeAndAfter) {
    // The copy's name tells the kind of both; the sample's own does too.
    ToolRun run = run_fonlib({"diff", sample("CHS16"), "CHS16.FON", "-o", "d.png", "--scale", "3"}, dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "16-01 U+554A 啊: 1 dots changed (1 set, 0 cleared)");
    EXPECT_NE(run.out.find(": 1 of 8178 records differ, 1 dots changed"), std::string::npos) << run.out;

    const Library before = read_library(sample("CHS16"), ""), after = read_library(dir.file("CHS16.FON"), "");
    const IndexedImage image = read_indexed_png(dir.file("d.png"));
    const DiffSheetLayout l = diff_sheet_layout(before.kind, 1, 3);
    ASSERT_EQ(image.width, l.width);
    ASSERT_EQ(image.height, l.height);
    const int record = position_of(16, 1);
    EXPECT_TRUE(glyph_is_at(image, before, record, l.glyph_x(0, 0), l.glyph_y(0), 3, kDiffInk));
    EXPECT_TRUE(glyph_is_at(image, after, record, l.glyph_x(0, 1), l.glyph_y(0), 3, kDiffInk));
    EXPECT_EQ(image.pixels[static_cast<size_t>(l.glyph_y(0)) * image.width + l.glyph_x(0, 2)], kDiffSet);
}

// The label pixels a text of the sheet's font would draw at (x, y), in a picture of its size.
bool text_is_at(const IndexedImage& image, int x, int y, const std::string& text, int dot) {
    IndexedImage want(image.width, image.height, image.palette);
    draw_label(want, x, y, text, dot, kDiffLabel);
    for (int py = y; py < y + kLabelRows * dot; ++py) {
        for (int px = x; px < x + label_width(static_cast<int>(text.size()), dot) && px < image.width; ++px) {
            const size_t at = static_cast<size_t>(py) * image.width + px;
            if ((want.pixels[at] == kDiffLabel) != (image.pixels[at] == kDiffLabel)) return false;
        }
    }
    return true;
}

TEST_F(DiffOfAnEditedCopy, TheSheetNamesEachCharacterByItsGlyphAndCodeUnderALegend) {
    // 阿 (16-02) cleared: its first glyph names it. 10-01, empty before,
    // drawn: the second names it, and it has a code but no character.
    const size_t a = static_cast<size_t>(position_of(16, 2)) * 32, user = static_cast<size_t>(position_of(10, 1)) * 32;
    edited.replace(a, 32, std::string(32, '\0'));
    edited.replace(user, 32, std::string(32, '\x18'));
    write_file(dir.file("CHS16.FON"), edited);
    ToolRun run = run_fonlib({"diff", sample("CHS16"), "CHS16.FON", "-o", "d.png"}, dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    const Library before = read_library(sample("CHS16"), ""), after = read_library(dir.file("CHS16.FON"), "");
    const IndexedImage image = read_indexed_png(dir.file("d.png"));
    const DiffSheetLayout l = diff_sheet_layout(before.kind, 3, 2);
    ASSERT_EQ(image.width, l.width);
    ASSERT_EQ(image.height, l.height);
    const struct {
        int record;
        const Library& naming;
        std::vector<std::string> codes;
    } entries[] = {{position_of(10, 1), after, {"10-01", "U+E000"}},
                   {position_of(16, 1), before, {"16-01", "U+554A"}},
                   {position_of(16, 2), before, {"16-02", "U+963F"}}};
    for (int n = 0; n < 3; ++n) {
        const auto& e = entries[n];
        EXPECT_TRUE(glyph_is_at(image, e.naming, e.record, l.name_x(n), l.name_y(n), l.name_scale, kDiffLabel)) << e.codes[0];
        for (size_t line = 0; line < e.codes.size(); ++line) {
            EXPECT_TRUE(text_is_at(image, l.code_x(n), l.code_y(n, static_cast<int>(line)), e.codes[line], 2)) << e.codes[line];
        }
    }
    EXPECT_TRUE(glyph_is_at(image, after, position_of(10, 1), l.glyph_x(0, 2), l.glyph_y(0), 2, kDiffSet));
    EXPECT_TRUE(glyph_is_at(image, before, position_of(16, 2), l.glyph_x(2, 2), l.glyph_y(2), 2, kDiffCleared));
    // The legend above the entries: the views' names, then a swatch of each colour before its word.
    EXPECT_TRUE(text_is_at(image, l.margin, l.margin, "BEFORE", 2));
    EXPECT_TRUE(text_is_at(image, l.margin + (24 + 8) * 2, l.margin, "AFTER", 2));
    const int set_x = l.margin + (24 + 8 + 20 + 8) * 2, cleared_x = set_x + (5 + 2 + 12 + 8) * 2;
    EXPECT_EQ(image.pixels[static_cast<size_t>(l.margin) * image.width + set_x], kDiffSet);
    EXPECT_TRUE(text_is_at(image, set_x + 7 * 2, l.margin, "SET", 2));
    EXPECT_EQ(image.pixels[static_cast<size_t>(l.margin + 9) * image.width + cleared_x + 9], kDiffCleared);
    EXPECT_TRUE(text_is_at(image, cleared_x + 7 * 2, l.margin, "CLEARED", 2));
}

TEST_F(DiffOfAnEditedCopy, ExitsZeroForEqualLibrariesAndTwoForLibrariesOfTwoKinds) {
    write_file(dir.file("same.bak"), original);
    ToolRun equal = run_fonlib({"diff", sample("CHS16"), "same.bak", "-o", "d.png"}, dir.path());
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_NE(equal.out.find("the dots of the 8178 records are equal"), std::string::npos) << equal.out;
    EXPECT_TRUE(read_file(dir.file("d.png")).empty());

    ToolRun kinds = run_fonlib({"diff", "CHS16.FON", sample("CHS24")}, dir.path());
    EXPECT_EQ(kinds.status, 2);
    EXPECT_NE(kinds.err.find("two libraries of one kind"), std::string::npos) << kinds.err;
    ToolRun unknown = run_fonlib({"diff", "same.bak", "same.bak"}, dir.path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("give --kind"), std::string::npos) << unknown.err;
}

TEST_F(DiffOfAnEditedCopy, DrawsAClearedDotInRedAtTwoPixelsADotUnlessToldOtherwise) {
    // From the edited copy back to the sample: 啊's top left dot is cleared.
    ToolRun run = run_fonlib({"diff", "CHS16.FON", sample("CHS16"), "-o", "d.png"}, dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    const IndexedImage image = read_indexed_png(dir.file("d.png"));
    const DiffSheetLayout l = diff_sheet_layout(read_library(sample("CHS16"), "").kind, 1, 2);
    ASSERT_EQ(image.width, l.width);
    ASSERT_EQ(image.height, l.height);
    const auto pixel = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    EXPECT_EQ(pixel(l.glyph_x(0, 0), l.glyph_y(0)), kDiffInk);
    EXPECT_EQ(pixel(l.glyph_x(0, 1), l.glyph_y(0)), kDiffPaper);
    EXPECT_EQ(pixel(l.glyph_x(0, 2), l.glyph_y(0)), kDiffCleared);
    EXPECT_EQ(pixel(l.glyph_x(0, 2) + 1, l.glyph_y(0) + 1), kDiffCleared);  // two pixels square
}

TEST(Diff, NamesRecordsOfUserZonesAndPastTheEndByZoneAndPosition) {
    TempDir dir;
    std::string a = read_file(sample("CHA24"));
    std::string b = a.substr(0, a.size() - 94 * 72);  // without zone 15
    a.replace(static_cast<size_t>(position_of(15, 2)) * 72, 1, "\x01");
    write_file(dir.file("a.fon"), a);
    write_file(dir.file("b.fon"), b);
    ToolRun run = run_fonlib({"diff", "a.fon", "b.fon", "--kind", "CHA24"}, dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "15-02 U+E1D7, user-defined: 1 dots changed (0 set, 1 cleared), past the end of the second library");
    EXPECT_NE(run.out.find("1 of 1410 records differ, 1 dots changed; the first has 1410 records, the second 1316"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST(Diff, ComparesTheContinuationOnItsOwnByItsZones) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("old").c_str(), 0755), 0);
    std::string aux(658 * 32, '\0');
    write_file(dir.file("old/CHS16.AUX"), aux);
    aux[32] = '\x80';  // 88-02 gains a dot
    write_file(dir.file("CHS16.AUX"), aux);
    ToolRun run = run_fonlib({"diff", "old/CHS16.AUX", "CHS16.AUX"}, dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "88-02 U+E235, user-defined: 1 dots changed (1 set, 0 cleared)\n"
                       "old/CHS16.AUX and CHS16.AUX: 1 of 658 records differ, 1 dots changed\n");
}

// Sheets of tens of millions of pixels: each PNG holds the fewest bits a
// pixel that its palette needs, whatever the command.
// FNV-1a over every pixel's palette index, row by row.
uint64_t pixel_digest(const IndexedImage& image) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t p : image.pixels) h = (h ^ p) * 0x100000001b3ull;
    return h;
}

// Diff sheets pixel for pixel as fonlib drew them when it drew them whole,
// at a byte a pixel, and deflated them with zlib: the digests were taken
// of those pictures as libpng read them. They hold for these sample
// libraries; were the samples built otherwise, the sizes would tell first.
TEST(DiffSheet, IsPixelForPixelTheSheetDrawnWhole) {
    TempDir dir;
    std::string chs16 = read_file(sample("CHS16")), ascii = read_file(sample("ASC12x24"));
    chs16[static_cast<size_t>(position_of(16, 1)) * 32] ^= static_cast<char>(0x80);  // one record, one dot
    ascii[65 * 36 + 5] ^= static_cast<char>(0xFF);                                   // two records
    ascii[66 * 36 + 17] ^= static_cast<char>(0x3C);
    write_file(dir.file("CHS16.FON"), chs16);
    write_file(dir.file("ASC12x24.FON"), ascii);
    const struct {
        std::vector<std::string> args;
        int width, height;
        uint64_t digest;
    } cases[] = {
        // Every record of the two differs: 8178 changes.
        {{"diff", sample("CHS24"), sample("CHK24"), "--kind", "CHS24"}, 930, 90262, 7968606353317855555ull},
        {{"diff", sample("CHS24"), sample("CHK24"), "--kind", "CHS24", "--scale", "1"}, 465, 58667, 11566119375702974952ull},
        {{"diff", sample("CHS16"), "CHS16.FON", "--scale", "3"}, 384, 126, 11636851840991062411ull},
        {{"diff", sample("ASC12x24"), "ASC12x24.FON"}, 256, 102, 7626643602714094732ull},
        {{"diff", sample("ASC12x24"), "ASC12x24.FON", "--scale", "5"}, 640, 250, 6086707916738514828ull},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "d.png"});
        std::remove(dir.file("d.png").c_str());
        ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 1) << run.err;
        const IndexedImage image = read_indexed_png(dir.file("d.png"));
        EXPECT_EQ(image.width, c.width) << args[2];
        EXPECT_EQ(image.height, c.height) << args[2];
        EXPECT_EQ(pixel_digest(image), c.digest) << args[2] << " at scale " << args.back();
        if (have_tool("pngcheck")) {
            EXPECT_EQ(std::system(("pngcheck -q " + dir.file("d.png") + " >/dev/null").c_str()), 0) << args[2];
        }
    }
}

// 6763 changes at 16 pixels a dot: 7440x722,096 pixels, 5.4 billion, as
// far past memory at a byte a pixel as past the size the sheets once had
// to keep to; written a band at a time in a few megabytes.
TEST(DiffSheet, OfBillionsOfPixelsIsWrittenABandAtATime) {
    TempDir dir;
    ToolRun run = run_fonlib({"diff", sample("CHA24"), sample("CHS24"), "--kind", "CHS24", "-o", "d.png", "--scale", "16"},
                             dir.path());
    ASSERT_EQ(run.status, 1) << run.err;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 512L * 1024) << "kilobytes at most of any program this test has run";
    const std::string head = read_file(dir.file("d.png")).substr(0, 33);
    ASSERT_EQ(head.size(), 33u);
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(head[at])) << 24 | static_cast<uint8_t>(head[at + 1]) << 16 |
               static_cast<uint8_t>(head[at + 2]) << 8 | static_cast<uint8_t>(head[at + 3]);
    };
    EXPECT_EQ(head.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 7440u);
    EXPECT_EQ(be32(20), 722096u);
    EXPECT_EQ(head[24], 4);  // bits a pixel
    if (have_tool("pngcheck")) {
        EXPECT_EQ(std::system(("pngcheck -q " + dir.file("d.png") + " >/dev/null").c_str()), 0);
    }
}

// The sheet is written as it is made, a megabyte at a time: a write that
// fails past the first leaves no part of it under its name, and says so.
TEST(DiffSheet, AWriteFailingMidwayLeavesNoSheetAndFails) {
    TempDir dir;
    const std::vector<std::string> args = {"diff", sample("CHS24"), sample("CHK24"), "--kind", "CHS24", "-o"};
    std::vector<std::string> to_file = args, to_full = args;
    to_file.push_back("d.png");
    to_full.push_back("/dev/full");
    ToolRun limited = run_fonlib(to_file, dir.path(), RunLimits(3 << 20));  // the sheet is some 7 MB
    EXPECT_EQ(limited.status, 2);
    EXPECT_NE(limited.err.find("cannot write 'd.png'"), std::string::npos) << limited.err;
    struct stat st {};
    EXPECT_NE(::stat(dir.file("d.png").c_str(), &st), 0) << "a part of the sheet was left";
    EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
    ToolRun full = run_fonlib(to_full, dir.path());
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("cannot write '/dev/full'"), std::string::npos) << full.err;
}

TEST(DiffSheet, PastTheHeightPngHoldsIsRefusedWithTheAdvice) {
    EXPECT_NO_THROW(check_png_size(SheetBands{930, 0x7FFFFFFF, 10, 80}, "give a smaller --scale"));
    try {
        check_png_size(SheetBands{930, 0x80000000LL, 10, 80}, "give a smaller --scale");
        ADD_FAILURE() << "a sheet of 2^31 rows was let through";
    } catch (const FonlibError& e) {
        EXPECT_NE(std::string(e.what()).find("give a smaller --scale"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("930x2147483648"), std::string::npos) << e.what();
    }
}

TEST(Sheets, AreWrittenInTheFewestBitsThatHoldTheirPalette) {
    TempDir dir;
    std::string a = read_file(sample("CHA24"));
    const std::string b = a.substr(0, a.size() - 94 * 72);  // without zone 15, read as empty
    a.replace(static_cast<size_t>(position_of(15, 2)) * 72, 1, "\x01");
    write_file(dir.file("a.fon"), a);
    write_file(dir.file("b.fon"), b);
    const struct {
        std::vector<std::string> args;
        int status, bits;
    } cases[] = {
        {{"export", sample("CHS24"), "--format", "png", "--zones", "16-16", "-o", "t.png"}, 0, 4},  // 5 colours
        {{"render", sample("CHS24"), "\xE5\x9B\xBD", "-o", "t.png"}, 0, 2},                       // 3 colours
        {{"diff", "a.fon", "b.fon", "--kind", "CHA24", "-o", "t.png"}, 1, 4},                      // 6 colours
    };
    for (const auto& c : cases) {
        std::remove(dir.file("t.png").c_str());
        ToolRun run = run_fonlib(c.args, dir.path());
        ASSERT_EQ(run.status, c.status) << c.args[0] << ": " << run.err;
        const std::optional<fonedit::testing::DecodedPng> png = fonedit::testing::read_png_file(dir.file("t.png"));
        ASSERT_TRUE(png) << c.args[0];
        EXPECT_TRUE(png->palette_image) << c.args[0];
        EXPECT_EQ(png->bit_depth, c.bits) << c.args[0];
        EXPECT_EQ(png->pixels.size(), static_cast<size_t>(png->width) * png->height) << c.args[0];
    }
}

}  // namespace
}  // namespace fonedit::fonlib::testing
