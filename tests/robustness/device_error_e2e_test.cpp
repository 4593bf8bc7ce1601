// Device errors under the real editor (a preloaded shim fails the reads or
// writes of one library with EIO): the critical-error question on the
// screen, retry bringing the glyph or the save through, ignore showing an
// empty glyph or reporting the failed save, and the files afterwards.
#include <gtest/gtest.h>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "robustness/shimmed_run.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::robustness::FileGuard;
using fonedit::robustness::ShimmedRun;
using fonedit::testing::TempDir;

struct DeviceErrors : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override { copy_sample("CHS24.FON", fonts.path()); }
    RunResult run(const std::string& script) {
        return run_editor({"--font-dir", fonts.path(), "--clock", "10:00:00"}, script, work.path());
    }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    Screenshot screen(const std::string& name) const { return read_png(work.file(name)); }
    static int differing_pixels(const Screenshot& a, const Screenshot& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    }
    // The grid as the editor shows it for the first glyph, without faults.
    Screenshot reference(const std::string& before_shot = "") {
        EXPECT_EQ(run("key Enter\n" + before_shot + shot("reference.png") + "key Esc\nkey y\n").status, 0);
        return screen("reference.png");
    }
};

const std::string kPrompt = "(R)etry, (I)gnore ? ";

TEST_F(DeviceErrors, ReadRetriedShowsTheQuestionThenTheRealGlyph) {
    const Screenshot want = reference();
    FileGuard guard(fonts.path());
    ShimmedRun shim("FONEDIT_EIO_READ", "CHS24.FON:2");
    const RunResult r = run("key Enter\n" + shot("asked.png") + "key r\nkey R\n" + shot("glyph.png") +
                            "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(shape_mismatches(screen("asked.png"), 30, 1, kPrompt), 0) << "the question is on the screen";
    Screenshot glyph = screen("glyph.png");
    EXPECT_LT(differing_pixels(glyph, want), 200) << "only the bottom row differs from the fault-free run";
    EXPECT_TRUE(guard.unchanged_except());
}

TEST_F(DeviceErrors, ReadIgnoredShowsAnEmptyGlyphNotAStaleOne) {
    const Screenshot want = reference();
    ShimmedRun shim("FONEDIT_EIO_READ", "CHS24.FON:1");
    FileGuard guard(fonts.path());
    const RunResult r = run("key Enter\nkey i\n" + shot("glyph.png") + "key Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(differing_pixels(screen("glyph.png"), want), 200) << "the real glyph cannot be shown";
    EXPECT_TRUE(guard.unchanged_except());
}

TEST_F(DeviceErrors, WriteRetriedSavesTheGlyphWriteIgnoredReportsAndKeepsTheFile) {
    const std::string save = "key Enter\nkey PgDn\nkey Shift-F5\nkey F3\nkey Enter\n";
    {
        ShimmedRun shim("FONEDIT_EIO_WRITE", "CHS24.FON:1");
        FileGuard guard(fonts.path());
        const RunResult r = run(save + shot("asked.png") + "key i\n" + shot("report.png") + "key Space\n" +
                                "key Esc\nkey y\nkey n\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(shape_mismatches(screen("asked.png"), 30, 1, kPrompt), 0);
        EXPECT_EQ(cell_mismatches(screen("report.png"), 12, 1, gb("写字库文件失败!"), 15, 0), 0);
        EXPECT_TRUE(guard.unchanged_except());
    }
    {
        ShimmedRun shim("FONEDIT_EIO_WRITE", "CHS24.FON:2");
        FileGuard guard(fonts.path());
        const RunResult r = run(save + "key r\nkey r\nkey Esc\nkey y\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.bells(), 0) << "nothing failed in the end";
        EXPECT_TRUE(guard.unchanged_except({{"CHS24.FON", 72, 72}}));
        std::string now = read_file(fonts.file("CHS24.FON")).substr(72, 72);
        for (char& c : now) c = static_cast<char>(~c);
        EXPECT_EQ(now, guard.before().at("CHS24.FON").substr(72, 72));
    }
}

}  // namespace
}  // namespace fonedit::e2e
