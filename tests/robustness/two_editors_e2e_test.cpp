// Two real editors on one library. Editor A is stopped (SIGSTOP, by the
// preloaded shim) before each of its file operations in turn, and editor B
// runs meanwhile: to its end, or until it must wait for A's lock (the shim
// notes that), when A goes on. A appends at record 7000 of CHS24.FON, B
// inside A's gap at 6900; every time both records are there, and every
// other record as it was.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;
using Variables = std::vector<std::pair<std::string, std::string>>;

constexpr int kSong24 = 6768;
const char kSaveAt7000[] = "key F3\nkey n\ntext 90\nkey Enter\ntext 45\nkey Enter\nkey Enter\nkey Esc\nkey y\n";
const char kSaveAt6900[] = "key F3\nkey n\ntext 89\nkey Enter\ntext 39\nkey Enter\nkey Enter\nkey Esc\nkey y\n";

// The editor started headless in `cwd` on `script`, with the shim and its
// variables, not waited for. Its output goes to files in `cwd`.
pid_t start_editor(const std::string& fonts, const std::string& cwd, const std::string& script, const Variables& variables) {
    write_file(cwd + "/keys.txt", script);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int out = ::open((cwd + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(127);
    ::setenv("LD_PRELOAD", FONEDIT_FILE_OPS_LIBRARY, 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
    const std::string keys = cwd + "/keys.txt";
    ::execl(FONEDIT_BINARY, FONEDIT_BINARY, "--display", "headless", "--keys", keys.c_str(), "--font-dir", fonts.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
}

int exit_status(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Runs B while A stands stopped; returns when B has ended (its status in
// *b_status) or waits for A's lock (*b_status stays -1). Bounded so that a
// fault fails the test rather than hanging it.
void run_b_while_a_stands(pid_t b, const std::string& waits_note, int* b_status) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
        int status = 0;
        if (::waitpid(b, &status, WNOHANG) == b) {
            *b_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return;
        }
        if (exists(waits_note)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "B neither ended nor waited for A";
}

TEST(TwoEditorProcesses, AnAppendAtEveryStepOfTheOthersAppendKeepsBothRecords) {
    const std::string library = read_file(sample_path("CHS24.FON"));
    ASSERT_EQ(library.size(), static_cast<std::size_t>(kSong24) * 72);
    std::string want = library + std::string(233 * 72, '\0');
    want.replace(7000 * 72, 72, inverted(library.substr(72, 72)));       // A: record 1, inverted
    want.replace(6900 * 72, 72, inverted(library.substr(2 * 72, 72)));   // B: record 2, inverted

    int interleavings = 0, waits = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("A stopped before its operation " + std::to_string(step));
        TempDir fonts, work_a, work_b;
        copy_sample("CHS24.FON", fonts.path());
        const pid_t a = start_editor(fonts.path(), work_a.path(), "key Enter\nkey PgDn\nkey Shift-F5\n" + std::string(kSaveAt7000),
                                     {{"FONEDIT_OPS_DIR", fonts.path()}, {"FONEDIT_OPS_STOP_AT", std::to_string(step)},
                                      {"FONEDIT_OPS_SIGNAL", "STOP"}});
        int a_status = 0;
        ASSERT_EQ(::waitpid(a, &a_status, WUNTRACED), a);
        if (!WIFSTOPPED(a_status)) {  // A ran out of operations: every step is done
            ASSERT_TRUE(WIFEXITED(a_status) && WEXITSTATUS(a_status) == 0);
            break;
        }
        const std::string waits_note = work_b.file("waited");
        const pid_t b = start_editor(fonts.path(), work_b.path(), "key Enter\nkey PgDn\nkey PgDn\nkey Shift-F5\n" + std::string(kSaveAt6900),
                                     {{"FONEDIT_LOCK_WAIT_FILE", waits_note}});
        int b_status = -1;
        run_b_while_a_stands(b, waits_note, &b_status);
        waits += b_status == -1;
        ::kill(a, SIGCONT);
        EXPECT_EQ(exit_status(a), 0) << read_file(work_a.file("out.txt"));
        if (b_status == -1) b_status = exit_status(b);
        EXPECT_EQ(b_status, 0) << read_file(work_b.file("out.txt"));
        for (const TempDir* work : {&work_a, &work_b})
            EXPECT_EQ(read_file(work->file("out.txt")).find('\a'), std::string::npos) << "no failed save was reported";
        ASSERT_EQ(read_file(fonts.file("CHS24.FON")), want) << "both records, nothing else";
        ++interleavings;
    }
    EXPECT_GT(interleavings, 20);
    EXPECT_GT(waits, 3) << "some steps found A holding its lock";
    std::printf("two editor processes: %d interleavings, B waited for A's lock in %d\n", interleavings, waits);
}

}  // namespace
}  // namespace fonedit::e2e
