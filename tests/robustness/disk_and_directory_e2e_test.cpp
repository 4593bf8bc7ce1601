// The real editor on font directories that are not what it expects: a disk
// that fills up during a save, a directory where a library should be, no
// font directory at all, an empty library. What the user sees, and every
// record of every file afterwards.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::robustness::FileGuard;
using fonedit::testing::TempDir;

constexpr long kChs24Bytes = 6768 * 72;

struct EditorRun : ::testing::Test {
    TempDir work;
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    Screenshot screen(const std::string& name) const { return read_png(work.file(name)); }
};

// ---- a disk that is nearly full: a small memory file system of its own

class NearlyFullDisk : public EditorRun {
protected:
    TempDir mount_point;
    bool mounted = false;

    void SetUp() override {
        // Room for the sample CHS24.FON and a few pages more.
        const std::string options = "size=" + std::to_string(kChs24Bytes + 3 * 4096) + ",mode=0755";
        if (::mount("fonedit-test", mount_point.path().c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                         << "); the full-disk cases with a file size limit still run";
        mounted = true;
        copy_sample("CHS24.FON", mount_point.path());
        // Fill what is left, so that growing the library fails part way.
        std::string filler(64 * 1024, 'x');
        FILE* f = std::fopen(mount_point.file("FILLER").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        while (std::fwrite(filler.data(), 1, 4096, f) == 4096 && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void TearDown() override {
        if (mounted) ::umount2(mount_point.path().c_str(), MNT_DETACH);
    }
    RunResult run(const std::string& script) {
        return run_editor({"--font-dir", mount_point.path()}, script, work.path());
    }
};

TEST_F(NearlyFullDisk, SaveThatGrowsTheLibraryFailsVisiblyAndLeavesItWhole) {
    FileGuard guard(mount_point.path());
    // Zone 94, position 94 lies 1,634 records past the end: far more than the room left.
    const RunResult r = run("key Enter\nkey F2\nkey 0x00FE\nkey 0x00FE\nkey Shift-F5\nkey F3\nkey Enter\n" +
                            shot("full.png") + "key Space\nkey Esc\nkey y\nkey n\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 1) << "one bell for the failed write";
    EXPECT_EQ(cell_mismatches(screen("full.png"), 12, 1, gb("写字库文件失败!"), 15, 0), 0);
    EXPECT_TRUE(guard.unchanged_except());
}

TEST_F(NearlyFullDisk, SaveInPlaceStillWorksOnTheFullDisk) {
    FileGuard guard(mount_point.path());
    const RunResult r = run("key Enter\nkey PgDn\nkey Shift-F5\nkey F3\nkey Enter\nkey Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), 0);
    EXPECT_TRUE(guard.unchanged_except({{"CHS24.FON", 72, 72}}));
    const std::string before = guard.before().at("CHS24.FON").substr(72, 72);
    std::string now = read_file(mount_point.file("CHS24.FON")).substr(72, 72);
    for (char& c : now) c = static_cast<char>(~c);
    EXPECT_EQ(now, before) << "the record holds the inverted glyph";
}

// ---- a directory where a library should be

TEST_F(EditorRun, DirectoryNamedLikeALibraryIsNotListedAndNothingBreaks) {
    TempDir fonts;
    copy_sample("CHS16.FON", fonts.path());
    ASSERT_EQ(::mkdir(fonts.file("CHS24.FON").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(fonts.file("ASC12x24.FON").c_str(), 0755), 0);
    FileGuard guard(fonts.path());
    // Right would reach a second entry if a directory were listed.
    const RunResult r = run_editor({"--font-dir", fonts.path()},
                                   "key Right\nkey Enter\n" + shot("open.png") + "key Esc\nkey y\n", work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cell_mismatches(screen("open.png"), 2, 1, gb("字库: \\CHS16.FO"), 7, 0), 0) << "CHS16 opened";
    EXPECT_TRUE(guard.unchanged_except());
    struct stat st {};
    EXPECT_EQ(::stat(fonts.file("CHS24.FON").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// ---- no font directory at all

TEST_F(EditorRun, MissingFontDirectoryShowsThatThereAreNoLibrariesAndCreatesNothing) {
    const std::string missing = work.file("no-such-dir");
    const RunResult r = run_editor({"--font-dir", missing},
                                   shot("list.png") + "key Enter\n" + shot("after.png") + "key Esc\n", work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "fonedit: font directory " + missing + ": No such file or directory\n") << "named, once";
    EXPECT_EQ(shape_mismatches(screen("list.png"), 17, 1, gb("无 .FON 文件.")), 0);
    EXPECT_EQ(shape_mismatches(screen("list.png"), 4, 21, gb("文件:   现无字库文件!")), 0);
    EXPECT_EQ(shape_mismatches(screen("after.png"), 1, 1, gb("打开文件失败! 按键返回...")), 0);
    struct stat st {};
    EXPECT_NE(::stat(missing.c_str(), &st), 0) << "the directory was not made";
}

// ---- an empty library

TEST_F(EditorRun, EmptyLibraryOpensOnAnEmptyGlyphAndEndsCleanly) {
    TempDir fonts;
    write_file(fonts.file("CHS24.FON"), "");
    FileGuard guard(fonts.path());
    const RunResult r = run_editor({"--font-dir", fonts.path()},
                                   "key Enter\n" + shot("empty.png") + "key PgDn\nkey PgUp\nkey Ctrl-PgDn\nkey Esc\nkey y\n",
                                   work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cell_mismatches(screen("empty.png"), 9, 1, gb("区位码: 16 01 "), 7, 0), 0);
    EXPECT_TRUE(guard.unchanged_except());
}

}  // namespace
}  // namespace fonedit::e2e
