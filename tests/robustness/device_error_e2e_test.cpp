// Device errors under the real editor (a preloaded shim fails the reads,
// writes or openings of one library with EIO): the critical-error question
// on the screen, its row given back once answered, retry bringing the
// glyph or the save through, ignore showing an empty glyph or reporting
// the failed save, and the files afterwards; a single failed opening asked
// about like a lasting one; before the window, the question on the
// terminal, or without one answered Ignore.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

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
    EXPECT_EQ(differing_pixels(glyph, want), 0) << "the question's row is given back once answered";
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

// ---- a device error when a library is opened, asked about the first time

TEST_F(DeviceErrors, OneFailedOpeningIsAskedAboutLikeAPersistentOne) {
    const Screenshot want = reference();
    struct Case {
        const char* answer;
        bool offered;
    } cases[] = {{"key r\n", true}, {"key i\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ShimmedRun shim("FONEDIT_EIO_OPEN", "CHS24.FON:1");
        FileGuard guard(fonts.path());
        // The start-up probe meets the error: before the graphics screen the
        // question is on standard output and the script answers it.
        const RunResult r = run(std::string(c.answer) + shot("list.png") + "key Enter\n" + shot("after.png") +
                                "key Esc\nkey y\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, kPrompt + "\n") << "asked once, not retried quietly";
        if (c.offered) {
            EXPECT_EQ(differing_pixels(screen("after.png"), want), 0) << "the library opened as without the fault";
        } else {
            EXPECT_EQ(shape_mismatches(screen("list.png"), 4, 21, gb("文件:   现无字库文件!")), 0);
        }
        EXPECT_TRUE(guard.unchanged_except());
    }
}

// ---- before the window: the terminal answers, or with none, Ignore

class BeforeTheWindow : public ::testing::Test {
protected:
    TempDir work, fonts;
    void SetUp() override {
        copy_sample("CHS16.FON", fonts.path());
        // No window can open, so the run ends once the start-up probe is done,
        // with the end-of-program restorations.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override { ::unsetenv("SDL_VIDEODRIVER"); }
    // CHS16.FON is made writable at start-up and read-only at the end only
    // when the probe found it.
    bool chs16_found() const {
        struct stat st {};
        return ::stat(fonts.file("CHS16.FON").c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    }
    RunResult run(const RunConditions& conditions) {
        ShimmedRun shim("FONEDIT_EIO_OPEN", "CHS16.FON:1");
        RunConditions c = conditions;
        c.keys_from_window = true;
        FileGuard guard(fonts.path());
        const RunResult r = run_editor({"--display", "sdl", "--font-dir", fonts.path()}, "", work.path(), c);
        EXPECT_TRUE(guard.unchanged_except());
        return r;
    }
};

// A pseudo-terminal whose other side answers the question once it is
// shown. The test keeps the terminal's side open too, so that its own
// reads see nothing amiss before the editor opens it and after it ends.
class AnsweringTerminal {
public:
    explicit AnsweringTerminal(char answer) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
        slave_ = ::ptsname(master_);
        held_slave_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        reader_ = std::thread([this, answer] { converse(answer); });
    }
    ~AnsweringTerminal() {
        done_ = true;
        if (reader_.joinable()) reader_.join();
        ::close(held_slave_);
        ::close(master_);
    }
    const std::string& slave() const { return slave_; }
    // What the terminal showed, once the run is over.
    std::string shown() {
        done_ = true;
        reader_.join();
        return shown_;
    }

private:
    // Answers as soon as the prompt shows (or after 10 s, so that a run
    // that never asks still ends), and reads on until the run is over.
    void converse(char answer) {
        bool answered = false;
        for (int waited_ms = 0; !done_;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buffer[256];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0) shown_.append(buffer, static_cast<std::size_t>(n));
            } else {
                waited_ms += 100;
            }
            if (!answered && (shown_.find(kPrompt) != std::string::npos || waited_ms > 10000))
                answered = ::write(master_, &answer, 1) == 1;
        }
    }

    int master_ = -1, held_slave_ = -1;
    std::string slave_;
    std::string shown_;
    std::atomic<bool> done_{false};
    std::thread reader_;
};

TEST_F(BeforeTheWindow, TheQuestionIsAnsweredOnTheTerminal) {
    for (char answer : {'r', 'i'}) {
        SCOPED_TRACE(answer);
        ::chmod(fonts.file("CHS16.FON").c_str(), 0644);
        AnsweringTerminal terminal(answer);
        RunConditions conditions;
        conditions.terminal = terminal.slave();
        const RunResult r = run(conditions);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.out.find("Graphic mode not supported!"), std::string::npos);
        EXPECT_NE(terminal.shown().find(kPrompt + answer), std::string::npos) << "asked, and the answer echoed";
        EXPECT_EQ(chs16_found(), answer == 'r');
    }
}

TEST_F(BeforeTheWindow, WithoutATerminalTheAnswerIsIgnoreAndSaidSo) {
    RunConditions conditions;
    conditions.no_terminal = true;
    const RunResult r = run(conditions);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("fonedit: device error (Input/output error) before the window opened, and no terminal "
                         "to ask: answered I (Ignore)\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(chs16_found());
}

}  // namespace
}  // namespace fonedit::e2e
