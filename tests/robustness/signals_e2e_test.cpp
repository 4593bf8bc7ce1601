// Signals that end the run from outside (a logout, a service stop, a kill):
// the end-of-program restorations, a modified glyph kept in a file that
// fonlib imports back dot for dot, the status 128 + the signal. SIGINT
// changes nothing. The editor waits on a FIFO for its next key when the
// signal comes.
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "robustness/preload_env.h"
#include "robustness/shimmed_run.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::robustness::FileGuard;
using fonedit::robustness::PreloadEnv;
using fonedit::robustness::ShimmedRun;
using fonedit::testing::TempDir;

// The font list holds CHS16, ASC12x24 and CHS24 in this order.
struct LibraryAt {
    const char* file;
    int list_position;
    int record_bytes;
};
constexpr LibraryAt kChs16{"CHS16.FON", 0, 32};
constexpr LibraryAt kAscii{"ASC12x24.FON", 1, 36};
constexpr LibraryAt kChs24{"CHS24.FON", 2, 72};

struct EndingSignals : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        for (const LibraryAt& l : {kChs16, kAscii, kChs24}) copy_sample(l.file, fonts.path());
    }
    bool chs16_read_only() const {
        struct stat st {};
        return ::stat(fonts.file("CHS16.FON").c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    }
    std::string shot(const std::string& name) const { return "shot " + work.file(name) + "\n"; }
    // Opens the library and goes to the record.
    static std::string to_record(const LibraryAt& library, int record) {
        std::string keys;
        for (int i = 0; i < library.list_position; ++i) keys += "key Right\n";
        keys += "key Enter\n";
        for (int i = 0; i < record; ++i) keys += "key PgDn\n";
        return keys;
    }
    // Runs `keys`, waits until the editor has carried them out, signals it.
    RunResult signalled(const std::string& keys, int sig) {
        const std::string waiting = "waiting-" + std::to_string(++runs) + ".png";
        LiveRun run({"--font-dir", fonts.path()}, work.path());
        run.send(keys + shot(waiting));
        EXPECT_TRUE(run.wait_for_file(work.file(waiting)));
        run.signal(sig);
        return run.finish();
    }
    int runs = 0;
};

TEST_F(EndingSignals, InTheFontListEndTheRunWithTheRestorationsAndTheirStatus) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        FileGuard guard(fonts.path());
        const RunResult r = signalled("key Right\n", sig);
        EXPECT_EQ(r.status, 128 + sig);
        EXPECT_EQ(r.err, "") << "nothing to keep";
        EXPECT_TRUE(chs16_read_only());
        EXPECT_TRUE(guard.unchanged_except());
        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);
    }
}

struct ModifiedCase {
    int signal;
    LibraryAt library;
    int record;
    const char* kept_name;  // in the font directory
};

TEST_F(EndingSignals, KeepAModifiedGlyphInAFileThatFonlibImportsBack) {
    const ModifiedCase cases[] = {
        {SIGTERM, kChs24, 0, "fonedit-unsaved-CHS24-16-01.bdf"},   // 啊, in rows of three bytes
        {SIGHUP, kChs16, 100, "fonedit-unsaved-CHS16-02-07.bdf"},  // in rows of two bytes
        {SIGQUIT, kAscii, 65, "fonedit-unsaved-ASC12x24-41.bdf"},  // 'A', in columns, code page 437
    };
    for (const ModifiedCase& c : cases) {
        SCOPED_TRACE(c.kept_name);
        const std::string library = fonts.file(c.library.file), kept = fonts.file(c.kept_name);
        FileGuard guard(fonts.path());
        // Inverted and never saved.
        const RunResult r = signalled(to_record(c.library, c.record) + "key Shift-F5\n", c.signal);
        EXPECT_EQ(r.status, 128 + c.signal);
        EXPECT_NE(r.err.find("is kept in " + kept + "\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("fonlib import " + library + " --from " + kept + " puts it back"), std::string::npos);
        const long at = static_cast<long>(c.record) * c.library.record_bytes;
        const std::string kept_bytes = read_file(kept);
        ASSERT_FALSE(kept_bytes.empty());
        EXPECT_TRUE(guard.unchanged_except({{c.kept_name, 0, static_cast<long>(kept_bytes.size())}}))
            << "the library is as it was";

        ::chmod(library.c_str(), 0644);  // CHS16.FON is read-only outside the editor
        const std::string import = std::string(FONLIB_BINARY) + " import " + library + " --from " + kept + " >/dev/null";
        ASSERT_EQ(std::system(import.c_str()), 0);
        EXPECT_TRUE(guard.unchanged_except({{c.kept_name, 0, static_cast<long>(kept_bytes.size())},
                                            {c.library.file, at, c.library.record_bytes}}));
        std::string glyph = read_file(library).substr(static_cast<std::size_t>(at), c.library.record_bytes);
        for (char& b : glyph) b = static_cast<char>(~b);
        EXPECT_EQ(glyph, guard.before().at(c.library.file).substr(static_cast<std::size_t>(at), c.library.record_bytes))
            << "the record holds the inverted glyph, dot for dot";
        ::unlink(kept.c_str());
        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);
    }
}

TEST_F(EndingSignals, AtTheDeviceErrorQuestionCountAsIgnoreAndStillKeepTheGlyph) {
    // The save's write fails; the question waits; the signal fails the
    // write, which puts the file back, and the glyph goes to its own file.
    ShimmedRun shim("FONEDIT_EIO_WRITE", "CHS24.FON:1");
    FileGuard guard(fonts.path());
    const RunResult r = signalled(to_record(kChs24, 1) + "key Shift-F5\nkey F3\nkey Enter\n", SIGTERM);
    EXPECT_EQ(r.status, 128 + SIGTERM);
    const std::string kept = "fonedit-unsaved-CHS24-16-02.bdf";
    EXPECT_NE(r.err.find("is kept in " + fonts.file(kept)), std::string::npos) << r.err;
    EXPECT_TRUE(guard.unchanged_except({{kept, 0, static_cast<long>(read_file(fonts.file(kept)).size())}}));
    EXPECT_TRUE(chs16_read_only());
}

TEST_F(EndingSignals, WhileASaveWaitsForAnotherProgramsLockEndTheRunAndKeepTheGlyph) {
    // Another program holds the records lock and does not let go (stopped,
    // say): the save waits for it until the signal, then fails, and the
    // glyph goes to its own file.
    fonedit::testing::HeldRecordsLock held(fonts.file(kChs24.file));
    FileGuard guard(fonts.path());
    RunResult r;
    {
        const std::string waited = work.file("waited");
        PreloadEnv shim(FONEDIT_FILE_OPS_LIBRARY, {{"FONEDIT_LOCK_WAIT_FILE", waited}});
        LiveRun run({"--font-dir", fonts.path()}, work.path());
        run.send(to_record(kChs24, 1) + "key Shift-F5\nkey F3\nkey Enter\n");
        EXPECT_TRUE(run.wait_for_file(waited)) << "the save came to the lock";
        run.signal(SIGTERM);
        r = run.finish();
    }
    EXPECT_EQ(r.status, 128 + SIGTERM);
    const std::string kept = "fonedit-unsaved-CHS24-16-02.bdf";
    EXPECT_NE(r.err.find("is kept in " + fonts.file(kept)), std::string::npos) << r.err;
    EXPECT_TRUE(guard.unchanged_except({{kept, 0, static_cast<long>(read_file(fonts.file(kept)).size())}}));
    EXPECT_TRUE(chs16_read_only());
}

TEST_F(EndingSignals, InterruptFromTheTerminalIsIgnored) {
    FileGuard guard(fonts.path());
    LiveRun run({"--font-dir", fonts.path()}, work.path());
    run.send("key Right\n" + shot("list.png"));
    ASSERT_TRUE(run.wait_for_file(work.file("list.png")));
    run.signal(SIGINT);
    run.send("key Esc\n");
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(chs16_read_only());
    EXPECT_TRUE(guard.unchanged_except());
}

// Output nobody reads any more (the editor's output sent to a pipe that was
// closed): the bell's byte and every message fail to be written, and the
// run goes on to its normal end instead of dying of SIGPIPE.
TEST_F(EndingSignals, OutputWhoseReaderHasGoneEndsNothing) {
    RunConditions gone;
    gone.output_reader_gone = true;
    const std::string before = read_file(fonts.file(kChs24.file));
    // F9 rings the bell as it starts its mode; the glyph, inverted, is saved.
    const RunResult r = run_editor({"--font-dir", fonts.path()},
                                   to_record(kChs24, 0) + "key F9\nkey Esc\nkey Shift-F5\nkey F3\nkey Enter\nkey Esc\nkey y\n",
                                   work.path(), gone);
    EXPECT_EQ(r.status, 0) << "128 + " << r.status - 128;
    std::string want = before;
    for (int i = 0; i < kChs24.record_bytes; ++i) want[static_cast<size_t>(i)] = static_cast<char>(~want[static_cast<size_t>(i)]);
    EXPECT_TRUE(read_file(fonts.file(kChs24.file)) == want) << "the save went through";
    EXPECT_TRUE(chs16_read_only());
}

}  // namespace
}  // namespace fonedit::e2e
