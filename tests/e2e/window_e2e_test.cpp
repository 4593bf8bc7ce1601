// The real editor in its window (under xvfb-run in CTest), its keys typed
// by xdotool as a person types them: a Hanzi through the desktop's input
// method, which arrives as a text-input event, not as keys; Ctrl-Z, Ctrl-Y
// and Ctrl-Shift-Z as the editor's keys; and the window's title following
// the glyph and its mark.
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

// What xdotool prints, without its last newline.
std::string xdotool(const std::string& args) {
    std::string out;
    if (FILE* p = popen(("xdotool " + args + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class EditorWindow : public ::testing::Test {
protected:
    TempDir work, fonts;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display here (CTest runs this under xvfb-run)";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    }

    // The editor's window found and given the keyboard; false if it never
    // shows. In the font list its title is the program's name alone.
    bool focus_window() {
        for (int tries = 0; tries < 100; ++tries) {
            window_ = xdotool("search --onlyvisible --name '^fonedit$'");
            if (!window_.empty()) {
                xdotool("windowfocus " + window_);
                if (xdotool("getwindowfocus") == window_) return true;
            }
            usleep(100 * 1000);
        }
        return false;
    }
    // Keys as xdotool names them, typed into the focused window.
    static void key(const std::string& keys) {
        ASSERT_EQ(std::system(("xdotool key --delay 60 " + keys).c_str()), 0) << keys;
        usleep(100 * 1000);  // let the window take in what was sent before the next
    }
    static void type(const std::string& text) {
        ASSERT_EQ(std::system(("xdotool type --delay 60 '" + text + "'").c_str()), 0) << text;
        usleep(100 * 1000);
    }
    // Waits up to 10 s for the window's title to become `title`; the last
    // one seen otherwise.
    std::string title_once_it_is(const std::string& title) const {
        std::string seen;
        for (int i = 0; i < 200; ++i) {
            seen = xdotool("getwindowname " + window_);
            if (seen == title) break;
            usleep(50 * 1000);
        }
        return seen;
    }

    static RunConditions keys_from_window() {
        RunConditions window;
        window.keys_from_window = true;
        return window;
    }

private:
    std::string window_;
};

// A character typed through the desktop's input method reaches the go-to
// field as its GB2312 bytes: a Hanzi in a Chinese library, and in the ASCII
// library a character of code page 437, which goes to its code there.
struct TypedCase {
    const char* name;
    ListEntry lib;  // the one library of the list
    const char* typed;
    const char* title;      // once the glyph is shown
    const char* code_text;  // row 9
    long index;
};

const TypedCase kTyped[] = {
    {"Hanzi", kChs16, "啊", "fonedit - CHS16.FON - 16 01 啊", "区位码: 16 01 ", 1410},
    {"CodePage437InTheAsciiLibrary", kAscii, "é", "fonedit - ASC12x24.FON - 130 é", "ASCII : 130   ", 130},
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

struct TypedIntoTheWindow : EditorWindow, ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedIntoTheWindow, ReachesTheGoToField) {
    const TypedCase& c = GetParam();
    copy_sample(c.lib.file, fonts.path());
    const std::string end = work.file("end.png");
    LiveRun run({"--display", "sdl", "--scale", "1", "--no-mouse", "--font-dir", fonts.path(), "--screenshot", end},
                work.path(), keys_from_window());
    ASSERT_TRUE(focus_window()) << "the window did not show";
    key("Return");
    key("ctrl+g");
    type(c.typed);
    key("Return");
    EXPECT_EQ(title_once_it_is(c.title), c.title);
    key("Escape");
    key("y");
    if (!run.wait_for_file(end)) run.signal(SIGKILL);
    const RunResult r = run.finish();
    ASSERT_EQ(r.status, 0) << "the keys did not end the run: " << r.err;

    const Screenshot shot = read_png(end);
    EXPECT_EQ(cell_mismatches(shot, 9, 1, gb(c.code_text), 7, 0), 0) << "the glyph of " << c.typed;
    const auto bytes = static_cast<size_t>(c.lib.record_bytes());
    const std::string record = read_file(fonts.file(c.lib.file)).substr(static_cast<size_t>(c.index) * bytes, bytes);
    EXPECT_EQ(grid_mismatches(shot, geometry_of(c.lib.width, c.lib.height), c.lib.layout(), record, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Characters, TypedIntoTheWindow, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return info.param.name; });

TEST_F(EditorWindow, CtrlZAndCtrlYArriveAsTheirKeysAndTheTitleFollows) {
    copy_sample("CHS24.FON", fonts.path());
    const std::string library = read_file(fonts.file("CHS24.FON"));
    LiveRun run({"--display", "sdl", "--scale", "1", "--no-mouse", "--font-dir", fonts.path()}, work.path(),
                keys_from_window());
    ASSERT_TRUE(focus_window()) << "no window came up";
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
        key(step.keys);
        EXPECT_EQ(title_once_it_is(step.title), step.title) << "after " << step.keys;
    }
    key("Escape y");  // leaving asks nothing more: the last change is undone
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(read_file(fonts.file("CHS24.FON")) == library) << "nothing was saved";
}

}  // namespace
}  // namespace fonedit::e2e
