// Signals that end the run from outside (a logout, a service stop, a kill):
// the end-of-program restorations, a modified glyph kept in a file that
// fonlib imports back dot for dot, the status 128 + the signal. SIGINT
// changes nothing. The editor waits on a FIFO for its next key when the
// signal comes.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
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

    // The name of the file that keeps the record's glyph, as the samples
    // start their libraries: CHS24 at zone 16, the others at their first code.
    static std::string kept_name(const LibraryAt& library, int record) {
        const std::string file = library.file;
        const std::string kind = file.substr(0, file.find('.'));
        char label[16];
        if (library.record_bytes == 36) {
            std::snprintf(label, sizeof label, "%02X", record);
        } else {
            const int position = record + (library.record_bytes == 72 ? 15 * 94 : 0);
            std::snprintf(label, sizeof label, "%02d-%02d", position / 94 + 1, position % 94 + 1);
        }
        return "fonedit-unsaved-" + kind + "-" + label + ".bdf";
    }

    // The run kept the record's glyph, inverted, in `name` beside the
    // library and changed nothing else; the command it printed, run as
    // printed, puts exactly that glyph into the record and nothing else.
    void expect_inverted_glyph_kept(const RunResult& r, const FileGuard& guard, const LibraryAt& library,
                                    int record, const std::string& name) {
        const std::string kept = fonts.file(name);
        EXPECT_NE(r.err.find("is kept in " + kept + "\n"), std::string::npos) << r.err;
        const std::string printed = "fonlib import " + fonts.file(library.file) + " --from " + kept;
        EXPECT_NE(r.err.find(printed + " puts it back"), std::string::npos) << r.err;
        const std::string kept_bytes = read_file(kept);
        ASSERT_FALSE(kept_bytes.empty());
        const long size = static_cast<long>(kept_bytes.size());
        EXPECT_TRUE(guard.unchanged_except({{name, 0, size}})) << "the library is as it was";

        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);  // read-only outside the editor
        const std::string import = std::string(FONLIB_BINARY) + printed.substr(6) + " >/dev/null";
        ASSERT_EQ(std::system(import.c_str()), 0) << import;
        const long at = static_cast<long>(record) * library.record_bytes;
        EXPECT_TRUE(guard.unchanged_except({{name, 0, size}, {library.file, at, library.record_bytes}}));
        std::string glyph = read_file(fonts.file(library.file)).substr(static_cast<std::size_t>(at), library.record_bytes);
        for (char& b : glyph) b = static_cast<char>(~b);
        EXPECT_EQ(glyph, guard.before().at(library.file).substr(static_cast<std::size_t>(at), library.record_bytes))
            << "the record holds the inverted glyph, dot for dot";
        // The next case starts from the libraries as they were.
        write_file(fonts.file(library.file), guard.before().at(library.file));
        ::unlink(kept.c_str());
    }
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
        FileGuard guard(fonts.path());
        // Inverted and never saved.
        const RunResult r = signalled(to_record(c.library, c.record) + "key Shift-F5\n", c.signal);
        EXPECT_EQ(r.status, 128 + c.signal);
        expect_inverted_glyph_kept(r, guard, c.library, c.record, c.kept_name);
    }
}

// Every question and dialog that can stand between an edit and a move, and
// the moves after them: a signal keeps the glyph wherever Esc (or a failed
// save) would still give the changes back, and only there.
TEST_F(EndingSignals, KeepTheGlyphThatEveryDialogWouldGiveBack) {
    struct DialogCase {
        const char* where;
        LibraryAt library;
        int record;
        const char* keys;  // after the glyph was inverted
        bool kept;
    };
    const DialogCase cases[] = {
        {"F3: its question", kChs24, 0, "key F3\n", true},
        {"F3, N: the zone field", kChs24, 0, "key F3\nkey n\n", true},
        {"F3, N, a zone: the position field", kChs24, 0, "key F3\nkey n\ntext 20\nkey Enter\n", true},
        {"F3, N in the ASCII library: the code field", kAscii, 65, "key F3\nkey n\n", true},
        {"PgDn: the save question", kChs24, 0, "key PgDn\n", true},
        {"PgUp: the save question", kChs16, 100, "key PgUp\n", true},
        {"Ctrl-PgDn: the save question", kChs16, 100, "key Ctrl-PgDn\n", true},
        {"Ctrl-G: the save question", kChs24, 0, "key Ctrl-G\n", true},
        {"Ctrl-G, N: the field", kChs24, 0, "key Ctrl-G\nkey n\n", true},
        {"Ctrl-G, N, a code half typed", kChs16, 100, "key Ctrl-G\nkey n\ntext 16\n", true},
        {"Ctrl-G, N, a bad code: its report", kChs24, 0, "key Ctrl-G\nkey n\ntext 9999\nkey Enter\n", true},
        {"F2: the save question", kChs24, 0, "key F2\n", true},
        {"F2, N: the Hanzi entry", kChs24, 0, "key F2\nkey n\n", true},
        {"F2, N: the ASCII table", kAscii, 65, "key F2\nkey n\n", true},
        {"Shift-F1: its save dialog", kChs24, 0, "key Shift-F1\n", true},
        {"Shift-F1, Esc in the dialog: the list", kChs24, 0, "key Shift-F1\nkey Esc\n", true},
        {"Shift-F1, Esc, moved in the list", kChs16, 100, "key Shift-F1\nkey Esc\nkey Right\n", true},
        {"Shift-F1, the zone field of its dialog", kChs24, 0, "key Shift-F1\nkey n\n", true},
        {"Ctrl-T: the field", kChs24, 0, "key Ctrl-T\ntext AB\n", true},
        {"Ctrl-T: the line set", kChs24, 0, "key Ctrl-T\ntext AB\nkey Enter\n", true},
        {"F1: help", kChs24, 0, "key F1\n", true},
        {"Esc: the leave question", kChs24, 0, "key Esc\n", true},
        {"F10, Y: the save question", kChs24, 0, "key F10\nkey y\n", true},
        {"F9: the shift mode", kChs24, 0, "key F9\n", true},
        // The changes were dropped for a move that came.
        {"PgDn, N: the next glyph", kChs24, 0, "key PgDn\nkey n\n", false},
        {"Ctrl-G, N, a code: that glyph", kChs24, 0, "key Ctrl-G\nkey n\ntext 1703\nkey Enter\n", false},
        {"Shift-F1, Esc, another library opened", kChs24, 0, "key Shift-F1\nkey Esc\nkey Left\nkey Enter\n", false},
        {"F2, N, a Hanzi: its glyph", kChs24, 0, "key F2\nkey n\ntext \xE5\x90\x96\n", false},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.where);
        FileGuard guard(fonts.path());
        const RunResult r = signalled(to_record(c.library, c.record) + "key Shift-F5\n" + c.keys, SIGTERM);
        EXPECT_EQ(r.status, 128 + SIGTERM);
        if (c.kept) {
            expect_inverted_glyph_kept(r, guard, c.library, c.record, kept_name(c.library, c.record));
        } else {
            EXPECT_EQ(r.err.find("is kept in"), std::string::npos) << r.err;
            EXPECT_TRUE(guard.unchanged_except());
        }
        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);
    }
}

// Glyphs whose save would have made a file or grown one: zones 88-94 of
// CHS16 before CHS16.AUX exists, a 24-dot glyph past the end of its
// library. The command names the library the user knows, and run as
// printed it does what the save would have done.
TEST_F(EndingSignals, KeptGlyphsThatASaveWouldHaveAddedGoBackAsPrinted) {
    struct AddedCase {
        LibraryAt library;
        const char* code;
        const char* kept_name;
        const char* grown;  // the file the import makes or grows
        long at;            // the record's offset in it
        long length;        // its length after the import
    };
    const AddedCase cases[] = {
        {kChs16, "8801", "fonedit-unsaved-CHS16-88-01.bdf", "CHS16.AUX", 0, 7 * 94 * 32},
        {kChs24, "9001", "fonedit-unsaved-CHS24-90-01.bdf", "CHS24.FON", (90 - 16) * 94 * 72L, (90 - 16) * 94 * 72L + 72},
    };
    const std::string help = std::string(FONLIB_BINARY) + " --help 2>&1 | grep -q -e --lock-wait";
    const bool import_adds = std::system(help.c_str()) == 0;
    for (const AddedCase& c : cases) {
        SCOPED_TRACE(c.kept_name);
        const std::string kept = fonts.file(c.kept_name);
        FileGuard guard(fonts.path());
        const std::string keys = to_record(c.library, 0) + "key Ctrl-G\ntext " + c.code + "\nkey Enter\nkey Shift-F5\n";
        const RunResult r = signalled(keys, SIGTERM);
        EXPECT_EQ(r.status, 128 + SIGTERM);
        const std::string printed = "fonlib import " + fonts.file(c.library.file) + " --from " + kept;
        EXPECT_NE(r.err.find(printed + " puts it back"), std::string::npos) << r.err;
        const long size = static_cast<long>(read_file(kept).size());
        ASSERT_GT(size, 0);
        EXPECT_TRUE(guard.unchanged_except({{c.kept_name, 0, size}}));
        EXPECT_FALSE(read_file(fonts.file("CHS16.AUX")).size()) << "no CHS16.AUX made";
        if (!import_adds) continue;

        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);
        const std::string import = std::string(FONLIB_BINARY) + printed.substr(6) + " >/dev/null";
        ASSERT_EQ(std::system(import.c_str()), 0) << import;
        const std::string grown = read_file(fonts.file(c.grown));
        ASSERT_EQ(static_cast<long>(grown.size()), c.length);
        const std::string before = c.grown == std::string("CHS16.AUX") ? "" : guard.before().at(c.grown);
        std::string want = before + std::string(static_cast<std::size_t>(c.at) - before.size(), '\0');
        want += std::string(static_cast<std::size_t>(c.library.record_bytes), '\xFF');  // the empty glyph inverted
        want.resize(static_cast<std::size_t>(c.length), '\0');
        EXPECT_TRUE(grown == want) << "the old records, zeros up to the glyph, the glyph";
        ::unlink(kept.c_str());
        ::unlink(fonts.file("CHS16.AUX").c_str());
        write_file(fonts.file(c.library.file), guard.before().at(c.library.file));
    }
    if (!import_adds) GTEST_SKIP() << "this fonlib cannot make CHS16.AUX or append: the imports were not run";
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
