// The real editor in its window (under xvfb-run in CTest), its keys typed
// by xdotool as a person types them: a Hanzi through the desktop's input
// method, which arrives as a text-input event, not as keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/dialog_screen.h"
#include "e2e/e2e_support.h"
#include "e2e/screen_expect.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

// Runs xdotool; the first line it prints.
std::string xdotool(const std::string& args) {
    const std::string command = "xdotool " + args + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "";
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    std::string out = got ? line : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    usleep(100 * 1000);  // let the window take in what was sent before the next
    return out;
}

struct EditorWindow : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display here";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
        copy_sample("CHS16.FON", fonts.path());
    }
    // The editor's window found and given the keyboard; false if it never shows.
    static bool focus_window() {
        for (int tries = 0; tries < 100; ++tries) {
            const std::string id = xdotool("search --onlyvisible --name '^fonedit$'");
            if (!id.empty()) {
                xdotool("windowfocus " + id);
                if (xdotool("getwindowfocus") == id) return true;
            }
        }
        return false;
    }
};

TEST_F(EditorWindow, AHanziTypedThroughTheInputMethodReachesTheGoToField) {
    RunConditions window;
    window.keys_from_window = true;
    const std::string end = work.file("end.png");
    LiveRun run({"--display", "sdl", "--scale", "1", "--font-dir", fonts.path(), "--screenshot", end}, work.path(),
                window);
    ASSERT_TRUE(focus_window()) << "the window did not show";
    xdotool("key Return");  // the library under the selection: CHS16
    xdotool("key ctrl+g");
    xdotool("type 啊");
    xdotool("key Return");
    xdotool("key Escape");
    xdotool("key y");
    if (!run.wait_for_file(end)) run.signal(SIGKILL);
    const RunResult r = run.finish();
    ASSERT_EQ(r.status, 0) << "the keys did not end the run: " << r.err;

    const Screenshot shot = read_png(end);
    EXPECT_EQ(cell_mismatches(shot, 9, 1, gb("区位码: 16 01 "), 7, 0), 0) << "the glyph of 啊";
    const std::string record = read_file(fonts.file("CHS16.FON")).substr(1410 * 32, 32);
    EXPECT_EQ(grid_mismatches(shot, geometry_of(16, 16), kChs16.layout(), record, 0, 0), 0);
}

}  // namespace
}  // namespace fonedit::e2e
