// fonlib build from real fonts: record order and arrangement, fallbacks
// and their summary, glyph placement, the progress bar.
#include <sys/stat.h>

#include <regex>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/sources/hex_reader.h"
#include "fonlib/library/library_file.h"
#include "format/mono_bitmap.h"

namespace fonedit::fonlib::testing {
namespace {

// True for whatever stat can reach, a directory included. The tests use it two ways: to skip when
// a system font is absent, and to check that a refused build left no output file.
bool installed(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

// The integer in front of the first match of what, or -1 when there is none, so a summary line
// that vanished fails a comparison with 0 too. what goes into the pattern as it stands, so regex
// metacharacters in it would act as such.
int number_before(const std::string& text, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("([0-9]+) " + what))) return -1;
    return std::stoi(m[1]);
}

TEST(Build, TheSixteenDotLibraryHoldsUnifontsGlyphsInGb2312Order) {
    TempDir dir;
    ToolRun run = run_fonlib({"build", "CHS16", "--font", FONEDIT_UNIFONT_HEX, "-o", "CHS16.FON"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string lib = read_file(dir.file("CHS16.FON"));
    // 87 zones of 94 characters, 32 bytes each: 261,696 bytes, the size the summary prints below.
    ASSERT_EQ(lib.size(), 8178u * 32);
    HexFont unifont = parse_hex(read_file(FONEDIT_UNIFONT_HEX), "unifont.hex");
    // 16x16 rows are the record bytes as they stand: 啊 16-01, 齄 87-94, 、 01-02.
    for (auto [cp, record] : {std::pair<char32_t, int>{0x554A, 15 * 94}, {0x9F44, 87 * 94 - 1}, {0x3001, 1}}) {
        // Zone z, position p is record (z - 1) * 94 + p - 1, so 16-01 is record 1410, at byte
        // 45,120. A code point absent from the hex file makes at() throw, which fails the test.
        const std::vector<uint8_t>& rows = unifont.glyphs.at(cp);
        EXPECT_EQ(lib.substr(static_cast<size_t>(record) * 32, 32), std::string(rows.begin(), rows.end())) << record;
    }
    EXPECT_NE(run.out.find("wrote CHS16.FON (261696 bytes)"), std::string::npos) << run.out;
}

TEST(Build, FallbackFontsDrawWhatTheFirstLacksAndTheSummaryCountsThem) {
    if (!installed(FONLIB_FANGSONG) || !installed(FONLIB_KAITI)) GTEST_SKIP() << "cwTeX FangSong or AR PL KaitiM GB missing";
    TempDir dir;
    // Three builds of one kind: the first font alone, the first with its fallback, and the
    // fallback alone. The last is the reference for the records that the second has to borrow.
    ToolRun alone = run_fonlib({"build", "CHF24", "--font", FONLIB_FANGSONG, "-o", "alone.FON"}, dir.path());
    ToolRun both = run_fonlib({"build", "CHF24", "--font", FONLIB_FANGSONG, "--font", FONLIB_KAITI, "-o", "both.FON"},
                              dir.path());
    ToolRun kai = run_fonlib({"build", "CHF24", "--font", FONLIB_KAITI, "-o", "kai.FON"}, dir.path());
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(both.status, 0) << both.err;
    ASSERT_EQ(kai.status, 0) << kai.err;

    // Must be above zero, or the checks below would hold without a single character falling back.
    const int missing = number_before(alone.out, "missing");
    ASSERT_GT(missing, 0) << alone.out;  // the FangSong font is a traditional one
    EXPECT_NE(alone.out.find("  missing: "), std::string::npos) << alone.out;
    EXPECT_EQ(number_before(both.out, "from fallback fonts"), missing) << both.out;
    // The phrase has to be there with a zero: a summary that left it out would give -1 here.
    EXPECT_EQ(number_before(both.out, "missing"), 0) << both.out;

    Library a = read_library(dir.file("alone.FON"), "CHF24"), b = read_library(dir.file("both.FON"), "CHF24"),
            k = read_library(dir.file("kai.FON"), "CHF24");
    int from_fallback = 0;
    for (int r = 0; r < a.record_count(); ++r) {
        // An empty record in the build without a fallback marks a character the first font did not
        // draw. There the mixed library must hold the fallback's bytes, everywhere else the first
        // font's bytes unchanged.
        const bool drawn = !a.record_empty(r);
        const uint8_t* want = drawn ? a.record(r) : k.record(r);
        from_fallback += !drawn && !k.record_empty(r);
        // A record is 24 x 24 dots, 72 bytes. The assertion stops at the first record that differs
        // and names it by its code.
        ASSERT_TRUE(std::equal(want, want + 72, b.record(r))) << a.code_label(r);
    }
    // Ties the number in the summary to the files: records blank in the first build and drawn by
    // the fallback, counted one by one. Records blank in both are not counted.
    EXPECT_EQ(from_fallback, missing);
}

// A fallback font is read only when a character falls to it; one that
// cannot be read at all is refused before any work.
TEST(Build, ReadsAFallbackFontOnlyForACharacterTheFontsBeforeItLack) {
    if (!installed(FONLIB_FANGSONG)) GTEST_SKIP() << "cwTeX FangSong missing";
    TempDir dir;
    // Readable but no font, so it passes a check that the file can be read and fails only once its
    // contents are loaded.
    write_file(dir.file("garbage.ttf"), std::string(4096, 'x'));
    ASSERT_EQ(::mkdir(dir.file("folder.ttf").c_str(), 0755), 0);
    const struct {
        std::vector<std::string> fonts;
        int status;
        std::string said;  // in the output, or in the error when it fails
    } cases[] = {
        {{FONEDIT_UNIFONT_HEX, "garbage.ttf"}, 0, "  garbage.ttf: 0\n"},  // Unifont has every character
        {{FONLIB_FANGSONG, "garbage.ttf"}, 2, "cannot load font 'garbage.ttf': not a font FreeType reads"},
        {{FONEDIT_UNIFONT_HEX, "nope.ttf"}, 2, "cannot read 'nope.ttf'"},
        {{FONEDIT_UNIFONT_HEX, "folder.ttf"}, 2, "cannot read 'folder.ttf': it is a directory"},
    };
    for (const auto& c : cases) {
        // The fonts differ in what they can fill: Unifont goes with the 16-dot library, FangSong
        // with the 24-dot one, where it lacks characters and the second font is needed.
        const std::string kind = c.fonts[0] == FONEDIT_UNIFONT_HEX ? "CHS16" : "CHF24";
        std::vector<std::string> args = {"build", kind, "-o", "out.FON", "--threads", "3"};
        for (const std::string& f : c.fonts) args.insert(args.end(), {"--font", f});
        ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, c.status) << c.fonts[1] << ": " << run.err;
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.said), std::string::npos) << run.out << run.err;
        if (c.status == 0) {
            // The unused second font must not change a byte: the output equals the sample library.
            EXPECT_EQ(read_file(dir.file("out.FON")), read_file(sample("CHS16")));
        } else {
            EXPECT_FALSE(installed(dir.file("out.FON").c_str())) << c.fonts[1];
        }
        // The successful case leaves an out.FON behind; kept, it would make the next case's check
        // for no output fail.
        std::remove(dir.file("out.FON").c_str());
    }
}

// Unpacks the record first, so the box is in dots of the cell whether the library stores rows or
// columns. Rows count downwards: a larger bottom is lower in the cell.
InkBox ink_of(const Library& library, int record) {
    return ink_box(unpack_record(library.record(record), library.kind.layout()));
}

TEST(Build, LettersStandOnOneBaselineAndDescendersGoBelowIt) {
    Library asc = read_library(sample("ASC12x24"), "");
    // A record number in this library is the character code itself, so a letter can be passed as
    // the record.
    const int baseline = ink_of(asc, 'H').bottom;
    for (int c : {'A', 'x', '1', 'm', 'E'}) EXPECT_EQ(ink_of(asc, c).bottom, baseline) << static_cast<char>(c);
    for (int c : {'g', 'p', 'y'}) EXPECT_GT(ink_of(asc, c).bottom, baseline) << static_cast<char>(c);
}

TEST(Build, IdeographsAreCentredInTheCell) {
    Library song = read_library(sample("CHS24"), "");
    for (char32_t cp : {U'国', U'口', U'田', U'画'}) {
        InkBox ink = ink_of(song, song.record_of_code_point(cp));
        // Columns run from 0 to 23, so centred ink has edges that add up to 23, as 2 and 21 do.
        // Moving a glyph one dot changes the sum by 2, so the tolerance allows one dot either way.
        EXPECT_NEAR(ink.left + ink.right, 23, 2) << static_cast<unsigned>(cp);
        EXPECT_NEAR(ink.top + ink.bottom, 23, 2) << static_cast<unsigned>(cp);
    }
}

TEST(Build, TheAsciiLibraryHasCodePage437AboveAsciiInColumns) {
    Library asc = read_library(sample("ASC12x24"), "");
    int empty_high = 0;
    for (int c = 128; c < 256; ++c) empty_high += asc.record_empty(c);
    EXPECT_EQ(empty_high, 1);  // 0xFF, the no-break space
    // Box drawing ─ (0xC4) meets its neighbours: ink from edge to edge.
    InkBox line = ink_of(asc, 0xC4);
    // The cell is 12 columns wide, 0 to 11; a gap at either side would break a horizontal rule
    // between adjacent cells.
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, 11);
    // A vertical bar is one or two columns: in the column arrangement its
    // ink lies in at most two 3-byte runs of the record.
    const uint8_t* bar = asc.record('|');
    int columns = 0;
    // Each column of 24 dots takes 3 bytes, so column 5 is bytes 15 to 17; a column counts once if
    // one of its bytes has ink.
    for (int col = 0; col < 12; ++col) columns += (bar[col * 3] | bar[col * 3 + 1] | bar[col * 3 + 2]) != 0;
    EXPECT_GE(columns, 1);
    EXPECT_LE(columns, 2);
}

TEST(Build, ShowsAProgressBarOnATerminalOnly) {
    if (!have_tool("script")) GTEST_SKIP() << "script (util-linux) is not installed";
    TempDir dir;
    const std::string command = std::string(FONLIB_BINARY) + " build CHS16 --font " + FONEDIT_UNIFONT_HEX + " -o t.FON";
    // script runs the command on a pseudo-terminal, and its e option passes on the command's exit
    // status, which the next line checks. What the command writes to either stream arrives
    // together in the output.
    ToolRun tty = run_tool("script", {"-qec", command, "/dev/null"}, dir.path());
    ASSERT_EQ(tty.status, 0) << tty.out;
    // The carriage return takes the cursor back to the line's start, so that the bar is redrawn in
    // place.
    EXPECT_NE(tty.out.find("\rCHS16 ["), std::string::npos) << tty.out;
    EXPECT_NE(tty.out.find("] 100%"), std::string::npos) << tty.out;

    ToolRun plain = run_fonlib({"build", "CHS16", "--font", FONEDIT_UNIFONT_HEX, "-o", "t2.FON"}, dir.path());
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
}

}  // namespace
}  // namespace fonedit::fonlib::testing
