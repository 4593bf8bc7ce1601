// The HBF header describes the library files in place: its code ranges
// point into them, and TeX's hbf2gf makes fonts of their very records.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "fonlib/gf_reader.h"
#include "fonlib/library/library_file.h"

namespace fonedit::fonlib::testing {
namespace {

std::vector<std::string> lines_starting(const std::string& text, const std::string& keyword) {
    std::vector<std::string> found;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.rfind(keyword, 0) == 0) found.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return found;
}

TEST(HbfExport, EachLibraryFileIsOneCodeRangeAtItsOffset) {
    TempDir dir;
    const std::string chs16 = copy_sample(dir, "CHS16");
    copy_sample(dir, "CHS24");
    write_file(dir.file("CHS16.AUX"), std::string(kChs16AuxRecords * 32, '\0'));
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> ranges;
        std::string box;
    } cases[] = {
        {{"CHS16.FON"},
         {"HBF_CODE_RANGE 0xA1A1-0xF7FE CHS16.FON 0", "HBF_CODE_RANGE 0xF8A1-0xFEFE CHS16.AUX 0"},
         "HBF_BITMAP_BOUNDING_BOX 16 16 0 -2"},
        {{"CHS24.FON"}, {"HBF_CODE_RANGE 0xB0A1-0xF7FE CHS24.FON 0"}, "HBF_BITMAP_BOUNDING_BOX 24 24 0 -3"},
        // Zone 17 begins 94 records, 94 x 72 bytes, into the file of zone 16 on.
        {{"CHS24.FON", "--zones", "17-18"}, {"HBF_CODE_RANGE 0xB1A1-0xB2FE CHS24.FON 6768"}, ""},
        {{"CHS16.AUX", "--zones", "90"}, {"HBF_CODE_RANGE 0xFAA1-0xFAFE CHS16.AUX 6016"}, ""},
        {{"CHS16.FON", "--zones", "90"}, {"HBF_CODE_RANGE 0xFAA1-0xFAFE CHS16.AUX 6016"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", "--format", "hbf", "-o", "out.hbf"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = run_fonlib(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string header = read_file(dir.file("out.hbf"));
        EXPECT_EQ(lines_starting(header, "HBF_CODE_RANGE "), c.ranges) << c.args[0];
        EXPECT_EQ(header.rfind("HBF_START_FONT 1.1\nHBF_CODE_SCHEME GB2312-1980\n", 0), 0u);
        EXPECT_EQ(lines_starting(header, "HBF_BYTE_2_RANGE "), std::vector<std::string>{"HBF_BYTE_2_RANGE 0xA1-0xFE"});
        if (!c.box.empty()) {
            EXPECT_EQ(lines_starting(header, "HBF_BITMAP_BOUNDING_BOX")[0], c.box);
        }
    }
    // A header in another folder names the library by its absolute path.
    TempDir other;
    ASSERT_EQ(run_fonlib({"export", chs16, "--format", "hbf", "-o", other.file("CHS16.hbf")}, other.path()).status, 0);
    const std::vector<std::string> ranges = lines_starting(read_file(other.file("CHS16.hbf")), "HBF_CODE_RANGE ");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NE(ranges[0].find(" /"), std::string::npos) << ranges[0];
}

TEST(HbfExport, RefusesTheColumnsOfTheAsciiLibraryAndNamesWithSpaces) {
    TempDir dir;
    copy_sample(dir, "ASC12x24");
    ToolRun run = run_fonlib({"export", "ASC12x24.FON", "--format", "hbf"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("columns of dots"), std::string::npos) << run.err;
    EXPECT_NE(::access(dir.file("ASC12x24.hbf").c_str(), F_OK), 0);

    write_file(dir.file("my font.bin"), read_file(sample("CHS24")));
    run = run_fonlib({"export", "my font.bin", "--kind", "CHS24", "--format", "hbf", "-o", "x.hbf"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("without spaces"), std::string::npos) << run.err;
}

// A glyph's rows that hold ink, top to bottom, each the columns of its dots.
using InkRows = std::vector<std::set<int>>;

InkRows ink_rows_of(const GfPixels& pixels) {
    std::map<int, std::set<int>, std::greater<int>> rows;  // n grows up
    for (const auto& [m, n] : pixels) rows[n].insert(m);
    InkRows out;
    for (const auto& [n, columns] : rows) out.push_back(columns);
    return out;
}

// The glyph of each GF character against its record: the same rows of
// dots, every glyph of the font shifted alike. hbf2gf writes some blank
// rows as GF commands that GF's readers (gftype, gftopk) take as no row
// at all, so the rows that hold ink are compared, not the gaps between.
void expect_gf_matches(const std::map<int, GfPixels>& chars, const Library& library, int first_record) {
    const GlyphLayout layout = library.kind.layout();
    std::optional<int> shift;  // GF's m of a dot less the record's x
    int compared = 0;
    for (int c = 0; c < 256 && first_record + c < library.record_count(); ++c) {
        const int record = first_record + c;
        GfPixels dots;
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x)
                if (layout.get(library.record(record), x, y)) dots.insert({x, -y});
        const auto found = chars.find(c);
        const GfPixels got = found == chars.end() ? GfPixels{} : found->second;
        ASSERT_EQ(got.size(), dots.size()) << library.code_label(record);
        if (got.empty()) continue;
        const InkRows want_rows = ink_rows_of(dots), got_rows = ink_rows_of(got);
        ASSERT_EQ(got_rows.size(), want_rows.size()) << library.code_label(record);
        const int here = *got_rows[0].begin() - *want_rows[0].begin();
        if (!shift) shift = here;
        EXPECT_EQ(here, *shift) << library.code_label(record);
        for (size_t r = 0; r < want_rows.size(); ++r) {
            std::set<int> moved;
            for (int x : want_rows[r]) moved.insert(x + *shift);
            EXPECT_EQ(got_rows[r], moved) << library.code_label(record) << " ink row " << r;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(HbfExport, Hbf2gfMakesTexFontsOfTheRecords) {
    if (!have_tool("hbf2gf")) GTEST_SKIP() << "hbf2gf (latex-cjk-common) is not installed";
    TempDir dir;
    const struct {
        const char* kind;
        const char* subfont;  // hbf2gf's subfonts hold 256 codes each, from the header's first
        int first_record;
    } cases[] = {{"CHS16", "06", 5 * 256}, {"CHS24", "01", 0}, {"CHS24", "20", 19 * 256}};
    for (const auto& c : cases) {
        const std::string kind = c.kind, name = "t" + std::string(c.kind);
        copy_sample(dir, kind);
        ToolRun run = run_fonlib({"export", kind + ".FON", "--format", "hbf"}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const int size = kind_by_name(kind).font.height;
        // At 72 dpi a design size of `size` points is `size` pixels: no scaling.
        write_file(dir.file(name + ".cfg"), "hbf_header " + kind + ".hbf\noutput_name " + name + "\nmag_x 1\ndesign_size " +
                                               std::to_string(size) + "\ndpi_x 72\npk_files no\ntfm_files no\n");
        run = run_tool("hbf2gf", {"-q", "-n", "-p", name + c.subfont, "72"}, dir.path(),
                       RunLimits(-1, {"MISCFONTS=.", "HBF2GFINPUTS=."}));
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::optional<std::map<int, GfPixels>> chars = read_gf(read_file(dir.file(name + c.subfont + ".gf")));
        ASSERT_TRUE(chars) << "no GF file";
        expect_gf_matches(*chars, read_library(dir.file(kind + ".FON"), ""), c.first_record);
    }
}

// gbdfed, the X font editor, imports the header and shows the records
// as a font of its own (which it names after the header).
TEST(HbfExport, GbdfedImportsTheHeader) {
    for (const char* tool : {"gbdfed", "xvfb-run", "xdotool"}) {
        if (!have_tool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    TempDir dir;
    copy_sample(dir, "CHS16");
    ToolRun run = run_fonlib({"export", "CHS16.FON", "--format", "hbf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // A home of its own: gbdfed's file chooser trips over another run's list of recent files.
    ASSERT_EQ(::mkdir(dir.file("home").c_str(), 0700), 0);
    run = run_tool("xvfb-run", {"-a", "sh", FONEDIT_SOURCE_DIR "/tests/fonlib/gbdfed_import_hbf.sh", dir.file("CHS16.hbf")},
                   dir.path(), RunLimits(-1, {"HOME=" + dir.file("home")}));
    EXPECT_NE(run.out.find("gbdfed - CHS16.bdf"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.err.find("Import Font"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
