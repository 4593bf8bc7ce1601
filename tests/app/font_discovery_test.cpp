/*
 * Builds the font table over a temporary directory filled with made-up library files, then checks
 * the catalogue, the glyph counts, the chosen font and the file permissions. Each test writes its
 * files first and runs discovery afterwards, because the table reflects the directory at that
 * moment. Contents hardly matter here; names, lengths and presence do.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;
using testing::TestRig;
using testing::kLibraryFiles;

// The rig is declared after the directory, so it is destroyed first, while the directory object
// still exists.
struct Discovery : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestRig> rig;
    ProgramProbe run_discovery() {
        // Each run replaces the rig, so a test can change the files and discover again. The old
        // rig is destroyed here, and probes taken from it should not be used afterwards.
        rig = std::make_unique<TestRig>(dir.path());
        rig->probe().build_font_table();
        return rig->probe();
    }
};

TEST_F(Discovery, AllSevenLibrariesInTableOrderOnTwoRows) {
    for (const char* name : kLibraryFiles) dir.write_file(name, std::string(72 * 10, '\0'));
    ProgramProbe p = run_discovery();
    EXPECT_EQ(p.catalogue().found_count, 7);
    // With every library present, the position in the found list equals the font's index in the
    // table.
    for (int i = 0; i < kFontCount; ++i) {
        EXPECT_EQ(p.catalogue().found_paths[i], dir.path() + "\\" + kLibraryFiles[i]);
        EXPECT_EQ(p.catalogue().found_font_index[i], i);
    }
    EXPECT_EQ(p.font_list_window().rows, 2);
    EXPECT_EQ(p.state().current_font, kChs16);
    EXPECT_EQ(p.state().current_font_path, dir.path() + "\\CHS16.FON");
    EXPECT_FALSE(p.no_font_files());
}

TEST_F(Discovery, OnlyKaiLibrary) {
    // Three records of 72 bytes, each holding 24 rows of 24 dots, give the glyph count of 3
    // expected below.
    dir.write_file("CHK24.FON", std::string(72 * 3, '\0'));
    ProgramProbe p = run_discovery();
    EXPECT_EQ(p.catalogue().found_count, 1);
    EXPECT_EQ(p.font_list_window().rows, 1);
    EXPECT_EQ(p.state().current_font, kChk24);
    EXPECT_EQ(p.state().current_font_path, dir.path() + "\\CHK24.FON");
    EXPECT_EQ(p.fonts()[kChk24].glyph_count, 3);
}

TEST_F(Discovery, NoLibraries) {
    ProgramProbe p = run_discovery();
    EXPECT_EQ(p.catalogue().found_count, 0);
    // The list window keeps one row even with nothing to list.
    EXPECT_EQ(p.font_list_window().rows, 1);
    EXPECT_TRUE(p.no_font_files());
    EXPECT_TRUE(p.state().current_font_path.empty());
}

TEST_F(Discovery, CountsOf24DotLibrariesComeFromTheirLength) {
    // The count is the length divided by 72, rounded down: 487296 gives 6768, four extra bytes
    // change nothing, and 71 bytes make no record. The last case, 40000, would not fit a signed
    // 16-bit count.
    struct Case {
        long bytes;
        int records;
    } cases[] = {{487296, 6768}, {487300, 6768}, {71, 0}, {0, 0}, {72L * 40000, 40000}};
    for (const Case& c : cases) {
        dir.write_file("CHS24.FON", std::string(static_cast<size_t>(c.bytes), '\x55'));
        ProgramProbe p = run_discovery();
        EXPECT_EQ(p.fonts()[kChs24].file_size, c.bytes);
        EXPECT_EQ(p.fonts()[kChs24].glyph_count, c.records) << c.bytes;
    }
}

TEST_F(Discovery, Chs16CountIsFixedAndGrowsWithAuxFile) {
    dir.write_file("CHS16.FON", std::string(1000, '\0'));
    ProgramProbe p = run_discovery();
    // The count does not follow the length: 1000 bytes still give 8178.
    EXPECT_EQ(p.fonts()[kChs16].glyph_count, 8178);
    EXPECT_FALSE(p.fonts()[kChs16].aux_exists);
    EXPECT_EQ(p.fonts()[kChs16].file_size, 1000);

    // An empty file is enough, since its presence alone raises the count by 658 to 8836.
    dir.write_file("CHS16.AUX", "");
    ProgramProbe q = run_discovery();
    EXPECT_EQ(q.fonts()[kChs16].glyph_count, 8836);
    EXPECT_TRUE(q.fonts()[kChs16].aux_exists);
    EXPECT_EQ(q.catalogue().aux_path, dir.path() + "\\CHS16.AUX");
}

TEST_F(Discovery, NamesMatchWithoutRegardToCaseAndTrailingSeparatorIsNotDoubled) {
    dir.write_file("chs24.fon", std::string(144, '\0'));
    rig = std::make_unique<TestRig>(dir.path() + "/");
    rig->probe().build_font_table();
    ProgramProbe p = rig->probe();
    EXPECT_EQ(p.catalogue().found_count, 1);
    // The path carries the table's upper-case name and a single backslash, although the file is
    // lower-case and the directory was given with a trailing slash.
    EXPECT_EQ(p.state().current_font_path, dir.path() + "\\CHS24.FON");
    EXPECT_EQ(p.fonts()[kChs24].glyph_count, 2);
}

TEST_F(Discovery, Chs16MadeWritableWhileRunningAndReadOnlyAtTheEnd) {
    dir.write_file("CHS16.FON", std::string(64, '\0'));
    dir.write_file("CHS24.FON", std::string(72, '\0'));
    // CHS16 starts read-only, so the write bit seen after discovery must come from the program.
    // CHS24 starts writable and serves as the comparison at the end.
    chmod(dir.file("CHS16.FON").c_str(), 0444);
    chmod(dir.file("CHS24.FON").c_str(), 0644);
    ProgramProbe p = run_discovery();
    struct stat st {};
    stat(dir.file("CHS16.FON").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    p.restore_on_exit();
    stat(dir.file("CHS16.FON").c_str(), &st);
    // The mask covers the write bits of owner, group and others, and all of them must be off.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    stat(dir.file("CHS24.FON").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "other libraries keep their attributes";
}

TEST_F(Discovery, AbsentResidentSystemEndsWithStatusOne) {
    rig = std::make_unique<TestRig>(dir.path());
    // The resident system has to be removed before the table is built, as that is the call
    // expected to end the program.
    rig->resident = ResidentSystem(std::nullopt);
    ::testing::internal::CaptureStdout();
    try {
        rig->probe().build_font_table();
        // Reached only if no exception ended the call, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "expected the program to end";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "NUVA.DEF not found!\n");
}

}  // namespace
}  // namespace fonedit
