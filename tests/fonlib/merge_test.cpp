// Sources merged after a library: each character from the first source
// that has it, in its own width, whatever the source (a library of another
// kind, a BDF font, Unifont hex); sources of another height refused; and
// the sheet, BDF and hex of a merge read back by their own descriptions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "fonlib/fonlib_support.h"
#include "fonlib/ft_reader.h"
#include "fonlib/library/library_file.h"
#include "fonlib/sources/glyph_merge.h"
#include "format/utf8.h"
#include "support/png_reader.h"

namespace fonedit::fonlib::testing {
namespace {

// Builds the expected glyphs straight from library records or hex digits and compares them, dot
// for dot, with what merging gives, either in memory or through exported files. Each test works in
// its own temporary directory, and the command-line runs name their files relative to it. The
// record found for a character goes straight to the library here, so a caller must ask only for
// characters the library has; WholeMerge checks that before it calls.
MonoBitmap library_glyph(const Library& library, char32_t cp) {
    return unpack_record(library.record(library.record_of_code_point(cp)), library.kind.layout());
}

// A hex line's glyph: "CODE:DIGITS", rows of whole bytes top to bottom,
// the leftmost dot in the top bit, `rows` rows; `width` dots of each row kept.
MonoBitmap hex_line_glyph(const std::string& digits, int rows, int width) {
    // Two digits make a byte, so 96 digits over 24 rows are 2 bytes a row. A 12-dot glyph then
    // leaves the last 4 bits of each row as padding, which the loop to `width` never reads.
    const int row_bytes = static_cast<int>(digits.size()) / 2 / rows;
    MonoBitmap dots(width, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // The byte is found by row and then by eighth dot. With 2 bytes a row, y = 3 and x =
            // 10 give byte 7, digits 14 and 15, and the mask 0x80 >> 2 = 0x20.
            const int byte = std::stoi(digits.substr(static_cast<size_t>((y * row_bytes + x / 8) * 2), 2), nullptr, 16);
            dots.set(x, y, (byte & (0x80 >> (x % 8))) != 0);
        }
    }
    return dots;
}

// Every line of a hex file, by its code.
std::map<char32_t, std::string> hex_lines(const std::string& text) {
    std::map<char32_t, std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline still counts; `at` then lands one past the end, which
        // stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.find(':');
        // Blank lines, # comments and lines without a colon are skipped before stoul, which would
        // throw on text that is no number.
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        // emplace keeps the first line of a code that comes twice, so the size of the map counts
        // distinct characters.
        lines.emplace(static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16)), line.substr(colon + 1));
    }
    return lines;
}

MonoBitmap unifont_glyph(char32_t cp) {
    // Static, so the file is read and parsed once, on the first call, and later calls only look
    // up.
    static const std::map<char32_t, std::string> lines = hex_lines(read_file(FONEDIT_UNIFONT_HEX));
    const std::string& digits = lines.at(cp);
    // Unifont's rows are 16, so the digits alone give the width: 32 digits are 8 dots wide, 64 are
    // 16.
    return hex_line_glyph(digits, 16, static_cast<int>(digits.size()) * 4 / 16);
}

// The source number is 0 for the library itself and counts from 1 through the sources in the order
// given. The two CHA24 cases swap CHK24 and CHS24: 国 comes from source 1 both times but with
// different expected dots, so the order given has to decide.
TEST(MergedSources, GiveEachCharacterFromTheFirstSourceThatHasItInItsOwnWidth) {
    TempDir dir;
    ToolRun bdf = run_fonlib({"export", sample("ASC12x24"), "--format", "bdf", "-o", "asc.bdf"}, dir.path());
    ASSERT_EQ(bdf.status, 0) << bdf.err;
    const Library chs24 = read_library(sample("CHS24"), ""), cha24 = read_library(sample("CHA24"), "");
    const Library asc = read_library(sample("ASC12x24"), ""), chs16 = read_library(sample("CHS16"), "");
    const Library chk24 = read_library(sample("CHK24"), "");
    const struct {
        // Points at the libraries read above, which must outlive the table.
        const Library* library;
        std::vector<std::string> sources;
        char32_t cp;
        int source;  // which gave it
        MonoBitmap dots;
    } cases[] = {
        {&chs24, {sample("CHA24"), sample("ASC12x24")}, U'国', 0, library_glyph(chs24, U'国')},
        {&chs24, {sample("CHA24"), sample("ASC12x24")}, U'，', 1, library_glyph(cha24, U'，')},
        {&chs24, {sample("CHA24"), sample("ASC12x24")}, U'A', 2, library_glyph(asc, U'A')},
        {&cha24, {sample("CHK24"), sample("CHS24")}, U'国', 1, library_glyph(chk24, U'国')},
        {&cha24, {sample("CHS24"), sample("CHK24")}, U'国', 1, library_glyph(chs24, U'国')},
        {&chs24, {dir.file("asc.bdf")}, U'g', 1, library_glyph(asc, U'g')},
        {&chs16, {FONEDIT_UNIFONT_HEX}, U'A', 1, unifont_glyph(U'A')},
        {&chs16, {FONEDIT_UNIFONT_HEX}, U'啊', 0, library_glyph(chs16, U'啊')},
    };
    for (const auto& c : cases) {
        const auto sources = open_merge_sources(c.sources, c.library->kind.font.height, "the library");
        // 啊 is asked for beside the case's own character, so the merge holds more than one glyph
        // and the empty `lacking` below covers both. In the last case the two are the same
        // character, asked for twice.
        const GlyphSet set = merge_glyphs(*c.library, ZoneRange{}, {U'啊', c.cp}, nullptr, sources);
        const SetGlyph* g = set.find(c.cp);
        ASSERT_NE(g, nullptr) << utf8_of(c.cp);
        EXPECT_EQ(g->source, c.source) << utf8_of(c.cp);
        EXPECT_EQ(dots_text(g->dots), dots_text(c.dots)) << utf8_of(c.cp);
        EXPECT_TRUE(set.lacking.empty());
    }
}

// Three kinds of source, each 16 dots high, meet a 24-dot library under both commands that take
// --with.
TEST(MergedSources, OfAnotherHeightAreRefusedWithBothHeightsNamed) {
    TempDir dir;
    ASSERT_EQ(run_fonlib({"export", sample("CHS16"), "--format", "bdf", "--zones", "16", "-o", "s16.bdf"}, dir.path()).status, 0);
    for (const std::string& source : {sample("CHS16"), std::string(FONEDIT_UNIFONT_HEX), dir.file("s16.bdf")}) {
        for (const char* command : {"export", "render"}) {
            std::vector<std::string> args = {command, sample("CHS24")};
            // render needs a text to draw and export a format; without them a run could fail for a
            // reason other than the height.
            if (std::string(command) == "render") args.push_back("国");
            for (const char* a : {"--with", source.c_str(), "-o", "out"}) args.push_back(a);
            if (std::string(command) == "export") args.insert(args.end(), {"--format", "c"});
            ToolRun run = run_fonlib(args, dir.path());
            EXPECT_EQ(run.status, 2) << source;
            EXPECT_NE(run.err.find("is 16 dots high and '" + sample("CHS24") + "' 24"), std::string::npos) << run.err;
        }
    }
    // All six runs name the same output, so one check at the end covers them.
    EXPECT_TRUE(read_file(dir.file("out")).empty());
}

TEST(MergedSources, RefuseAGlyphWiderThanAnAdvanceByteHolds) {
    TempDir dir;
    // Ascent 21 and descent 3 make the 24 dots of CHS24, so the height passes and only the width
    // is left to refuse. That width is the advance, DWIDTH 300, as the ink is a single dot.
    write_file(dir.file("wide.bdf"),
               "STARTFONT 2.1\nFONT wide\nSIZE 24 72 72\nFONTBOUNDINGBOX 300 24 0 -3\nSTARTPROPERTIES 2\nFONT_ASCENT 21\n"
               "FONT_DESCENT 3\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 300 0\nBBX 1 1 0 0\n"
               "BITMAP\n80\nENDCHAR\nENDFONT\n");
    ToolRun run = run_fonlib({"export", sample("CHS24"), "--with", "wide.bdf", "--format", "c", "--chars", "A", "-o", "x.c"},
                             dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'wide.bdf': 'A' U+0041 is 300 dots wide; a merged glyph is at most 255"), std::string::npos) << run.err;
}

TEST(MergedSources, NameACharacterNoneHasAndGoOnWithoutItWhenAllowed) {
    TempDir dir;
    ToolRun run = run_fonlib({"export", sample("CHS24"), "--with", sample("CHA24"), "--format", "c", "--chars", "国☃", "-o", "x.c"},
                             dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'☃' U+2603: no GB2312 code; none in CHA24.FON"), std::string::npos) << run.err;
    // Checked before the second run, which writes to the same name.
    EXPECT_TRUE(read_file(dir.file("x.c")).empty());
    run = run_fonlib({"export", sample("CHS24"), "--with", sample("CHA24"), "--format", "c", "--chars", "国☃", "--allow-missing",
                      "-o", "x.c"},
                     dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // Two characters were asked for and one is counted: ☃ is left out, with no blank glyph in its
    // place.
    EXPECT_NE(read_file(dir.file("x.c")).find("#define CHS24_GLYPHS 1\n"), std::string::npos);
}

// ASC12x24 followed by CHA24 (the symbols) and CHS24 (the Hanzi).
struct WholeMerge {
    WholeMerge()
        : asc(read_library(sample("ASC12x24"), "")), cha24(read_library(sample("CHA24"), "")),
          chs24(read_library(sample("CHS24"), "")) {}
    // The glyph of a character: ASC12x24's first, else CHA24's, else CHS24's.
    MonoBitmap glyph(char32_t cp) const {
        // The order of this list is the precedence, and must match the order in which the tests
        // name the library and its sources.
        for (const Library* l : {&asc, &cha24}) {
            const int r = l->record_of_code_point(cp);
            // A character counts as present only if its record number is in range and the record
            // is not empty; otherwise the next library is tried.
            if (r >= 0 && r < l->record_count() && !l->record_empty(r)) return library_glyph(*l, cp);
        }
        // The last resort is not checked, so a character in neither of the first two must be in
        // CHS24.
        return library_glyph(chs24, cp);
    }
    Library asc, cha24, chs24;
};

TEST(MergedRecordFormats, WriteTheMergeByUnicodeEachGlyphItsOwnWidth) {
    TempDir dir;
    const WholeMerge merge;
    const std::u32string asked = U"国，A%g：";
    std::string chars;
    for (char32_t cp : asked) chars += utf8_of(cp);
    for (const char* format : {"hex", "bdf", "png"}) {
        ToolRun run = run_fonlib({"export", sample("ASC12x24"), "--with", sample("CHA24"), "--with", sample("CHS24"), "--chars",
                                  chars, "--format", format, "-o", std::string("m.") + format},
                                 dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // hex: a line a character, ascending, 24 rows of whole bytes each.
    const auto lines = hex_lines(read_file(dir.file("m.hex")));
    // The six characters asked for are distinct, so equal counts mean that none is lost and none
    // added.
    ASSERT_EQ(lines.size(), asked.size());
    // bdf: through FreeType, each glyph on the 24-dot line with its own advance.
    FreeTypeFont bdf(dir.file("m.bdf"));
    ASSERT_TRUE(bdf.loaded());
    // Sums the ink of the expected glyphs in the loop below, for the count of the sheet's pixels
    // at the end.
    long long ink = 0;
    for (char32_t cp : asked) {
        const MonoBitmap want = merge.glyph(cp);
        for (int x = 0; x < want.width; ++x)
            for (int y = 0; y < want.height; ++y) ink += want.get(x, y);
        EXPECT_EQ(dots_text(hex_line_glyph(lines.at(cp), 24, want.width)), dots_text(want)) << utf8_of(cp);
        MonoBitmap cell;
        // The ascent is that of ASC12x24, the library the merge starts from, whichever source gave
        // the glyph.
        ASSERT_TRUE(bdf.cell(cp, want.width, 24, library_ascent(merge.asc.kind), cell)) << utf8_of(cp);
        EXPECT_EQ(dots_text(cell), dots_text(want)) << utf8_of(cp);
    }
    // png: every dot of every glyph, and no other, drawn in ink.
    const auto png = fonedit::testing::read_png_file(dir.file("m.png"));
    ASSERT_TRUE(png && png->palette_image);
    // Pixels of palette index 1 are the ink. The totals agree only if the sheet draws one pixel a
    // dot and uses that index for nothing else.
    EXPECT_EQ(std::count(png->pixels.begin(), png->pixels.end(), 1), ink);
}

TEST(MergedRecordFormats, AWholeLibraryIsFollowedByWhatTheSourcesAddAndAloneStaysItsOwnRecords) {
    TempDir dir;
    const WholeMerge merge;
    ToolRun run = run_fonlib({"export", sample("ASC12x24"), "--with", sample("CHA24"), "--format", "hex", "-o", "m.hex"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = hex_lines(read_file(dir.file("m.hex")));
    const GlyphSet asc = glyphs_of_library(merge.asc, ZoneRange{});
    const GlyphSet cha = glyphs_of_library(merge.cha24, ZoneRange{});
    size_t both = 0;
    // Characters that both have are written once, so they come off the sum: 5 and 4 glyphs sharing
    // 2 would make 7 lines.
    for (const SetGlyph& g : cha.glyphs) both += asc.find(g.cp) != nullptr;
    EXPECT_EQ(lines.size(), asc.glyphs.size() + cha.glyphs.size() - both);
    // This export has no CHS24, so the characters must be ones ASC12x24 or CHA24 holds;
    // merge.glyph would otherwise answer from CHS24.
    for (char32_t cp : {U'A', U'é', U'：', U'，'}) {
        const MonoBitmap want = merge.glyph(cp);
        EXPECT_EQ(dots_text(hex_line_glyph(lines.at(cp), 24, want.width)), dots_text(want)) << utf8_of(cp);
    }
    // Without --with the export is the library's own, by its codes.
    run = run_fonlib({"export", sample("ASC12x24"), "--format", "bdf", "-o", "own.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(read_file(dir.file("own.bdf")).find("CHARSET_REGISTRY \"IBM\""), std::string::npos);
}

}  // namespace
}  // namespace fonedit::fonlib::testing
