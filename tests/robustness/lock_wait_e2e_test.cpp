// Another program holds a library's lock and does not give it back (an
// editor or fonlib stopped in the middle of a save, say). The save that
// waits for it says so on the message row, with the holder's process, and
// ends on Esc or at the --lock-wait limit as a failed write: the record as
// it was, the glyph still modified and saved once the lock is free. The
// start-up waiting for CHS16.FON's running lock says so on standard error
// and goes on at the limit.
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::robustness::FileGuard;
using fonedit::testing::HeldRecordsLock;
using fonedit::testing::TempDir;

constexpr long kRecord = 1;  // 16 02 of CHS24, one PgDn from the first
constexpr int kBytes = 72;

struct LockWaits : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        for (const char* file : {"CHS16.FON", "ASC12x24.FON", "CHS24.FON"}) copy_sample(file, fonts.path());
    }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    std::string holder() const { return std::to_string(::getpid()); }
    // The record as the save writes it: the sample's glyph inverted.
    std::string inverted(const FileGuard& guard) const {
        std::string glyph = guard.before().at("CHS24.FON").substr(kRecord * kBytes, kBytes);
        for (char& b : glyph) b = static_cast<char>(~b);
        return glyph;
    }
    // The save waits until Esc (`esc`) or the limit ends it; the failure,
    // then the glyph still modified: leaving asks to save it (its dialog,
    // Enter), and then the lock is free. For the limit nothing more of the
    // script has come meanwhile: the wait must not wait for it either.
    RunResult save_while_held(const std::string& limit, bool esc, const FileGuard& guard) {
        HeldRecordsLock held(fonts.file("CHS24.FON"));
        LiveRun run({"--font-dir", fonts.path(), "--lock-wait", limit}, work.path());
        run.send(std::string("key Right\nkey Right\nkey Enter\nkey PgDn\n") + shot("before.png") +
                 "key Shift-F5\nkey F3\nkey Enter\n" + shot("waiting.png") + (esc ? "key Esc\n" : ""));
        EXPECT_TRUE(run.wait_for_file(work.file("waiting.png")));
        if (!esc) std::this_thread::sleep_for(std::chrono::seconds(3));  // well past the limit of 1 s
        run.send(shot("after.png"));  // the failure report, waiting for its key
        EXPECT_TRUE(run.wait_for_file(work.file("after.png")));
        EXPECT_TRUE(guard.unchanged_except()) << "the record as it was while the lock is held";
        held.release();
        run.send("key Enter\nkey Esc\nkey y\nkey y\nkey Enter\n");
        return run.finish();
    }
    // The failure report, and the bottom row as it was before the save.
    void expect_failed_save_and_row_given_back() const {
        const Screenshot failed = read_png(work.file("after.png")), before = read_png(work.file("before.png"));
        EXPECT_EQ(cell_mismatches(failed, 12, 1, gb("写字库文件失败!"), 15, 0), 0) << "a failed save";
        int row_differs = 0;
        for (int y = 16 * 29; y < 16 * 30; ++y)
            for (int x = 0; x < 640; ++x) row_differs += failed.at(x, y) != before.at(x, y);
        EXPECT_EQ(row_differs, 0) << "the message row given back";
    }
    std::string notice() const { return gb("字库被进程 " + holder() + " 锁住, 等待中... Esc 放弃"); }
};

// The bottom row says who holds the lock; Esc, or the limit with nothing
// more of the script come, gives the save up as a failed write.
TEST_F(LockWaits, TheMessageRowSaysSoAndEscOrTheLimitGivesTheSaveUp) {
    struct EndCase {
        const char* limit;  // 3600: no test waits for it, only Esc ends the wait
        bool esc;
        const char* said;   // on standard error
    };
    const EndCase cases[] = {
        {"3600", true, "waiting up to 3600 s, Esc gives up\nfonedit: CHS24.FON: gave up waiting\n"},
        {"1", false, "waiting up to 1 s, Esc gives up\nfonedit: CHS24.FON: gave up waiting after 1 s\n"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.esc ? "Esc" : "the limit");
        FileGuard guard(fonts.path());
        const RunResult r = save_while_held(c.limit, c.esc, guard);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(cell_mismatches(read_png(work.file("waiting.png")), 30, 1, notice(), 15, 0), 0);
        expect_failed_save_and_row_given_back();
        EXPECT_NE(r.err.find("CHS24.FON is locked by another program (process " + holder() + "): " + c.said),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(guard.unchanged_except({{"CHS24.FON", kRecord * kBytes, kBytes}}));
        EXPECT_EQ(read_file(fonts.file("CHS24.FON")).substr(kRecord * kBytes, kBytes), inverted(guard))
            << "the glyph kept, modified, and saved on leaving";
        write_file(fonts.file("CHS24.FON"), guard.before().at("CHS24.FON"));
        for (const char* shot : {"before.png", "waiting.png", "after.png"}) ::unlink(work.file(shot).c_str());
    }
}

// A key typed during the wait that is not Esc stays for the next read: here
// it answers the failure report.
TEST_F(LockWaits, AKeyTypedDuringTheWaitIsKeptForTheNextRead) {
    FileGuard guard(fonts.path());
    HeldRecordsLock held(fonts.file("CHS24.FON"));
    LiveRun run({"--font-dir", fonts.path(), "--lock-wait", "1"}, work.path());
    run.send(std::string("key Right\nkey Right\nkey Enter\nkey PgDn\nkey Shift-F5\nkey F3\nkey Enter\n") +
             shot("waiting.png") + "key x\n" + shot("after.png"));
    ASSERT_TRUE(run.wait_for_file(work.file("after.png")));
    held.release();
    run.send("key Esc\nkey y\nkey y\nkey Enter\n");
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 0) << "a key lost during the wait leaves the later ones one short: " << r.err;
    EXPECT_GT(cell_mismatches(read_png(work.file("after.png")), 12, 1, gb("写字库文件失败!"), 15, 0), 0)
        << "x answered the report: it is gone when the next shot is taken";
    EXPECT_EQ(read_file(fonts.file("CHS24.FON")).substr(kRecord * kBytes, kBytes), inverted(guard));
}

// An editor ending holds CHS16.FON's running byte exclusively for a moment;
// stopped there, it used to keep every editor starting after it from ever
// drawing anything.
TEST_F(LockWaits, TheStartUpWaitsForChs16UpToTheLimitAndSaysSoBeforeTheScreen) {
    FileGuard guard(fonts.path());
    HeldRecordsLock ending(fonts.file("CHS16.FON"), int64_t{1} << 41, 1);
    const RunResult r = run_editor({"--font-dir", fonts.path(), "--lock-wait", "1"}, "key Esc\n", work.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("CHS16.FON is locked by another program (process " + holder() + "): waiting up to 1 s\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("CHS16.FON: gave up waiting after 1 s\n"), std::string::npos) << r.err;
    EXPECT_TRUE(guard.unchanged_except());
}

}  // namespace
}  // namespace fonedit::e2e
