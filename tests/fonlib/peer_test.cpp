// What fonlib exports, read by other programs: FreeType, the X tools and
// server, and Unifont's own utilities.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/ft_reader.h"
#include "fonlib/exports/exporters.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib::testing {
namespace {

// The code of a record in the exported BDF: the library's own code for a non-Chinese kind, else
// zone and position each raised by 0x20 into the two bytes of a GB2312 code. Zone 16, position 1
// becomes 0x3021.
unsigned long bdf_code(const Library& library, int record) {
    if (!library.kind.chinese()) return static_cast<unsigned long>(library.code_of(record));
    QuWei q = quwei_of(library.code_of(record));
    return static_cast<unsigned long>((0x20 + q.zone) << 8 | (0x20 + q.pos));
}

// Every exported record reads back from the font as the same dots, and
// every record left out is one with no dots and no character.
void expect_font_matches(const std::string& font_path, const Library& library, unsigned long (*code_of)(const Library&, int),
                         int ascent) {
    // A failed ASSERT here returns from this helper alone, so the calling test runs on; that is
    // why the BDF test asserts again that its own font loaded.
    FreeTypeFont font(font_path);
    ASSERT_TRUE(font.loaded()) << font_path;
    const LibraryKind& kind = library.kind;
    // The loop below walks this list in step with the record numbers, so it must ascend: a record
    // listed out of order would never be met, and it and those after it would be taken as left
    // out.
    const std::vector<int> exported = exported_records(library, ZoneRange{});
    size_t next = 0;
    int mismatches = 0;
    // Five wrong glyphs end the walk, so a font that is wrong throughout doesn't flood the log.
    for (int r = 0; r < library.record_count() && mismatches < 5; ++r) {
        const bool is_exported = next < exported.size() && exported[next] == r;
        if (is_exported) ++next;
        MonoBitmap got;
        const bool found = font.cell(code_of(library, r), kind.font.width, kind.font.height, ascent, got);
        if (!is_exported) {
            EXPECT_TRUE(library.record_empty(r)) << library.code_label(r);
            continue;
        }
        // The expected dots are unpacked from the library's own bytes by the kind's layout, so the
        // comparison doesn't pass through the exporter.
        MonoBitmap want = unpack_record(library.record(r), kind.layout());
        if (!found || got.dots != want.dots) {
            ++mismatches;
            ADD_FAILURE() << font_path << ": glyph " << library.code_label(r) << (found ? " differs" : " is missing");
        }
    }
}

// The parameter is the name of a sample library, from which both the export and the expected
// records are read.
class ExportedBdf : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportedBdf, FreeTypeReadsTheRecordsFromTheBdfAndFromItsPcf) {
    TempDir dir;
    const std::string kind = GetParam();
    ToolRun run = run_fonlib({"export", sample(kind), "--format", "bdf", "-o", dir.file("lib.bdf")}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    Library library = read_library(sample(kind), "");
    const int ascent = library_ascent(library.kind);

    expect_font_matches(dir.file("lib.bdf"), library, bdf_code, ascent);
    FreeTypeFont bdf(dir.file("lib.bdf"));
    ASSERT_TRUE(bdf.loaded());
    EXPECT_EQ(bdf.face()->available_sizes[0].height, library.kind.font.height);
    // FreeType gives the ascender in 26.6 fixed point, in 64ths of a pixel: 1344 >> 6 is 21 rows.
    EXPECT_EQ(bdf.face()->size->metrics.ascender >> 6, ascent);

    // Skipped only here, so the BDF itself has already been checked on a machine without bdftopcf.
    if (!have_tool("bdftopcf")) GTEST_SKIP() << "bdftopcf (xfonts-utils) is not installed";
    ToolRun pcf = run_tool("bdftopcf", {"-o", dir.file("lib.pcf"), dir.file("lib.bdf")}, dir.path());
    ASSERT_EQ(pcf.status, 0) << pcf.err;
    expect_font_matches(dir.file("lib.pcf"), library, bdf_code, ascent);
}

INSTANTIATE_TEST_SUITE_P(SampleLibraries, ExportedBdf, ::testing::Values("CHS16", "ASC12x24", "CHA24", "CHS24", "CHF24"));

// An X server started on its own display with the directory as its font path.
class XServer {
public:
    // Starts Xvfb and waits for the display number it picks, which arrives through a pipe. When
    // the pipe, the fork or the program fails, display() stays empty, and the caller must check
    // for that.
    explicit XServer(const std::string& font_path) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            // The write end keeps its number across the exec, since pipe() sets no close-on-exec
            // flag, so the server can be told it as text.
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-fp", font_path.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes the number and the newline in two writes and
        // dies when the second finds the pipe closed, so read to the end.
        std::string number;
        // The parent has closed its own copy of the write end, so a child that exits without
        // writing ends this loop with a read of 0 rather than leaving it waiting.
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(fds[0]);
        // A server that reports 99 is reached as ":99".
        if (!number.empty()) display_ = ":" + number;
    }
    // The guard matters: kill() with -1 would signal every process the user may signal, and with 0
    // the test's own process group. The wait reaps the child, so no zombie is left.
    ~XServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would hold the same process id, and both destructors would kill and wait for it.
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(ExportedBdfInX, TheServerOpensTheFontsWithTheirCharacterSets) {
    if (!have_tool("Xvfb") || !have_tool("xlsfonts") || !have_tool("mkfontdir")) {
        GTEST_SKIP() << "Xvfb, xlsfonts or mkfontdir is not installed";
    }
    TempDir dir;
    for (const char* kind : {"CHS24", "ASC12x24"}) {
        ToolRun run = run_fonlib({"export", sample(kind), "--format", "bdf", "-o", dir.file(std::string(kind) + ".bdf")},
                                 dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // The server finds the fonts of a directory through the fonts.dir that mkfontdir writes, so
    // this comes after the exports and before the server starts.
    ASSERT_EQ(run_tool("mkfontdir", {dir.path()}, dir.path()).status, 0);
    XServer server(dir.path());
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";

    ToolRun chs = run_tool("xlsfonts", {"-display", server.display(), "-ll", "-fn", "-fonedit-chs24-*"}, dir.path());
    ASSERT_EQ(chs.status, 0) << chs.err;
    EXPECT_NE(chs.out.find("CHARSET_REGISTRY      GB2312.1980"), std::string::npos) << chs.out;
    // The rows are the high bytes made as in bdf_code: 0x20 + 16 is 0x30 and 0x20 + 87 is 0x77.
    EXPECT_NE(chs.out.find("rows:\t\t\t0x30 thru 0x77"), std::string::npos) << chs.out;  // zones 16 to 87
    EXPECT_NE(chs.out.find("ascent:\t\t21"), std::string::npos) << chs.out;

    ToolRun asc = run_tool("xlsfonts", {"-display", server.display(), "-ll", "-fn", "-fonedit-asc12x24-*"}, dir.path());
    ASSERT_EQ(asc.status, 0) << asc.err;
    EXPECT_NE(asc.out.find("CHARSET_ENCODING      CP437"), std::string::npos) << asc.out;
    EXPECT_NE(asc.out.find("default char:\t\t0x0020"), std::string::npos) << asc.out;
}

// Has the signature of bdf_code, so expect_font_matches can look up the same records by code point
// in a Unicode font.
unsigned long unicode_code(const Library& library, int record) { return library.code_point(record); }

TEST(ExportedHex, UnifontToolsTakeItAndHex2bdfKeepsEveryGlyph) {
    for (const char* tool : {"hex2bdf", "unihex2png", "unidup"}) {
        if (!have_tool(tool)) GTEST_SKIP() << tool << " (unifont-bin) is not installed";
    }
    TempDir dir;
    ToolRun run = run_fonlib({"export", sample("CHS16"), "--format", "hex", "-o", dir.file("chs16.hex")}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // 16-row glyphs: nothing to warn about

    // Unifont's converter makes a Unicode BDF of it; FreeType reads every record back.
    ToolRun bdf = run_tool("sh", {"-c", "hex2bdf chs16.hex > chs16.bdf"}, dir.path());
    ASSERT_EQ(bdf.status, 0) << bdf.err;
    Library library = read_library(sample("CHS16"), "");
    // The ascent is given as 14 here, not taken from library_ascent: a .hex line carries only a
    // code and dots, so the baseline is the converter's choice.
    expect_font_matches(dir.file("chs16.bdf"), library, unicode_code, 14);

    ToolRun dup = run_tool("sh", {"-c", "unidup < chs16.hex"}, dir.path());
    EXPECT_EQ(dup.status, 0) << dup.err;
    EXPECT_EQ(dup.out, "");  // codes ascending, none twice

    ToolRun png = run_tool("unihex2png", {"-p", "4E", "-i", "chs16.hex", "-o", "page.png"}, dir.path());
    EXPECT_EQ(png.status, 0) << png.err;
    // The size only shows that a picture was written; its dots aren't compared.
    EXPECT_GT(read_file(dir.file("page.png")).size(), 1000u);
}

TEST(ExportedHex, TallerGlyphsComeWithANoteThatUnifontToolsExpectSixteenRows) {
    TempDir dir;
    ToolRun run = run_fonlib({"export", sample("CHS24"), "--format", "hex", "--zones", "16", "-o", "z16.hex"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("24 rows high"), std::string::npos) << run.err;
    const std::string hex = read_file(dir.file("z16.hex"));
    EXPECT_EQ(hex.substr(0, 5), "4F34:");  // 16-01 is U+554A, but the lines ascend by code point
    // 24 by 24 dots are 72 bytes, or 144 hex digits; after the five characters of "4F34:" the
    // newline stands at index 149.
    EXPECT_EQ(hex.find('\n'), 5u + 144u);  // 72 bytes a glyph
}

// The code points of fc-query's charset, "a4 a7-a8 4e00-4e01 ...".
std::set<unsigned long> code_points_of_charset(const std::string& ranges) {
    std::set<unsigned long> points;
    std::istringstream in(ranges);
    std::string range;
    // Extraction skips any white space, so the newline that ends fc-query's output adds no empty
    // range.
    while (in >> range) {
        const size_t dash = range.find('-');
        const unsigned long first = std::stoul(range.substr(0, dash), nullptr, 16);
        // An item without a dash is a range of one: "a4" gives only a4, while "a7-a8" gives a7 and
        // a8, both ends included.
        const unsigned long last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1), nullptr, 16);
        for (unsigned long cp = first; cp <= last; ++cp) points.insert(cp);
    }
    return points;
}

TEST(ExportedUnicodeBdf, FonttosfntMakesAnOtbThatFontconfigReadsWithTheLibrarysCharacters) {
    if (!have_tool("fonttosfnt") || !have_tool("fc-query")) GTEST_SKIP() << "fonttosfnt or fc-query is not installed";
    TempDir dir;
    ToolRun run = run_fonlib({"export", sample("CHS16"), "--format", "bdf", "--encoding", "unicode", "-o", "u.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    run = run_tool("fonttosfnt", {"-b", "-c", "-g", "2", "-m", "2", "-o", "u.otb", "u.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    run = run_tool("fc-query", {"--format", "%{family}\n%{lang}\n%{charset}\n", "u.otb"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // One check of the second newline covers both: if the first is missing, bar + 1 wraps to 0 and
    // the second search fails too.
    const size_t bar = run.out.find('\n'), second = run.out.find('\n', bar + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(0, bar), "CHS16");
    EXPECT_NE(run.out.substr(bar, second - bar).find("zh-cn"), std::string::npos) << run.out.substr(0, second);

    const Library library = read_library(sample("CHS16"), "");
    std::set<unsigned long> want;
    for (int r : exported_records(library, ZoneRange{})) want.insert(library.code_point(r));
    const std::set<unsigned long> got = code_points_of_charset(run.out.substr(second + 1));
    // Equal sets fail both ways, for a character lost in conversion and for one the library
    // doesn't export.
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace fonedit::fonlib::testing
