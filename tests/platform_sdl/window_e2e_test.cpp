// The real editor in its window under Xvfb: keys typed with xdotool
// arrive as the editor's keys (Ctrl-Z, Ctrl-Y and Ctrl-Shift-Z among
// them), and the window's title follows the glyph and its mark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

// What a shell command prints, without its last newline.
std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display here (CTest runs this under xvfb-run)";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    }

    // Keys as xdotool names them, typed into the focused window.
    static void type(const std::string& keys) {
        ASSERT_EQ(std::system(("xdotool key --delay 60 " + keys).c_str()), 0) << keys;
    }
    // Waits up to 10 s for the window's title to become `title`; the last
    // one seen otherwise.
    std::string title_once_it_is(const std::string& title) const {
        std::string seen;
        for (int i = 0; i < 200; ++i) {
            seen = output_of("xdotool getwindowname " + window_ + " 2>/dev/null");
            if (seen == title) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return seen;
    }

    std::string window_;
};

TEST_F(EditorWindow, CtrlZAndCtrlYArriveAsTheirKeysAndTheTitleFollows) {
    TempDir work, fonts;
    copy_sample("CHS24.FON", fonts.path());
    const std::string library = read_file(fonts.file("CHS24.FON"));
    RunConditions window_keys;
    window_keys.keys_from_window = true;
    LiveRun run({"--display", "sdl", "--scale", "1", "--no-mouse", "--font-dir", fonts.path()}, work.path(),
                window_keys);
    window_ = output_of("timeout 20 xdotool search --sync --onlyvisible --name '^fonedit' | head -1");
    ASSERT_FALSE(window_.empty()) << "no window came up";
    std::system(("xdotool windowfocus --sync " + window_ + " 2>/dev/null").c_str());
    EXPECT_EQ(title_once_it_is("fonedit"), "fonedit") << "the font list: the program's name alone";

    struct Step {
        const char* keys;
        const char* title;
    };
    const Step steps[] = {
        {"Return", "fonedit - CHS24.FON - 16 01 啊"},
        {"space", "* fonedit - CHS24.FON - 16 01 啊"},
        {"ctrl+z", "fonedit - CHS24.FON - 16 01 啊"},
        {"ctrl+y", "* fonedit - CHS24.FON - 16 01 啊"},
        {"ctrl+z", "fonedit - CHS24.FON - 16 01 啊"},
        {"ctrl+shift+z", "* fonedit - CHS24.FON - 16 01 啊"},
        {"Next n", "fonedit - CHS24.FON - 16 02 阿"},  // PgDn, and N at the save question
        {"F4", "* fonedit - CHS24.FON - 16 02 阿"},
        {"ctrl+z", "fonedit - CHS24.FON - 16 02 阿"},
    };
    for (const Step& step : steps) {
        type(step.keys);
        EXPECT_EQ(title_once_it_is(step.title), step.title) << "after " << step.keys;
    }
    type("Escape y");  // leaving asks nothing more: the last change is undone
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(read_file(fonts.file("CHS24.FON")) == library) << "nothing was saved";
}

}  // namespace
}  // namespace fonedit::e2e
