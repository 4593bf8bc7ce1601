// The program from its start to its end, on the real binary.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "support/option_names.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

struct Startup : ::testing::Test {
    TempDir work;
    TempDir fonts;
    void SetUp() override { copy_sample("CHS16.FON", fonts.path()); }
    RunResult run(std::vector<std::string> args, const std::string& script) {
        return run_editor(args, script, work.path());
    }
};

using fonedit::testing::options_in;

// The README's usage of fonedit and --help name the same options, and the
// program takes each (without its value, as a value missing, not unknown).
TEST_F(Startup, HelpAndTheReadmeNameTheSameOptions) {
    const std::string readme = read_file(FONEDIT_README);
    const size_t usage = readme.find("```\nfonedit [");
    ASSERT_NE(usage, std::string::npos) << "README.md shows no usage of fonedit";
    const std::string block = readme.substr(usage, readme.find("```", usage + 4) - usage);
    const RunResult help = run({"--help"}, "");
    ASSERT_EQ(help.status, 0);
    const std::string help_usage = help.out.substr(0, help.out.find("\n\n"));
    EXPECT_EQ(options_in(block), options_in(help_usage));
    EXPECT_EQ(options_in(block), options_in(help.out)) << "--help describes options its usage lacks";
    for (const std::string& option : options_in(block)) {
        if (option == "--help" || option == "--version" || option == "--no-mouse") continue;
        const RunResult r = run({option}, "");
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_NE(r.err.find(option), std::string::npos) << option << ": " << r.err;
    }
}

TEST_F(Startup, BadOptionsAndScriptsEndWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "", "--bogus"},
        {{"--scale", "x"}, "", "--scale"},
        {{"--clock", "25:99:00"}, "", "--clock"},
        {{"--font-dir", fonts.path()}, "key Enter\n\nkey NoSuchKey\n", "line 3"},
        {{"--font-dir", fonts.path()}, "mouse 1 2 sideways\n", "line 1"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.args, c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    struct stat st {};
    stat((fonts.path() + "/CHS16.FON").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "nothing touched";
}

TEST_F(Startup, AbsentResidentSystem) {
    const RunResult r = run({}, "key Esc\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "NUVA.DEF not found!\n");
    EXPECT_EQ(r.bells(), 1);
}

TEST_F(Startup, FontDirectoryFromNuvaDef) {
    write_file(work.file("NUVA.DEF"), "; settings\r\nFONTDIR=" + fonts.path() + "\r\n");
    const RunResult r = run({"--screenshot", work.file("end.png")}, "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const Screenshot shot = read_png(work.file("end.png"));
    ASSERT_EQ(shot.width, 640);
}

TEST_F(Startup, EscInTheListEndsNormallyAndProtectsChs16Again) {
    const RunResult r = run({"--font-dir", fonts.path()}, "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat st {};
    stat((fonts.path() + "/CHS16.FON").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(Startup, ScriptRunningDryEndsWithStatusThreeAfterRestoring) {
    const RunResult r = run({"--font-dir", fonts.path(), "--screenshot", work.file("end.png")},
                            "shot " + work.file("list.png") + "\n");
    EXPECT_EQ(r.status, 3) << r.err;
    struct stat st {};
    stat((fonts.path() + "/CHS16.FON").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    const Screenshot list = read_png(work.file("list.png"));
    const Screenshot end = read_png(work.file("end.png"));
    ASSERT_EQ(list.pixels.size(), 640u * 480u);
    EXPECT_EQ(list.pixels, end.pixels);
}

TEST_F(Startup, ScreenshotThatCannotBeWrittenNamesItsReasonOnce) {
    const std::string missing = work.file("no-such-dir/end.png");
    const RunResult r = run({"--font-dir", fonts.path(), "--screenshot", missing}, "shot " + missing + "\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "fonedit: cannot write screenshot " + missing + ": No such file or directory\n" +
                         "fonedit: line 1: cannot write " + missing + ": No such file or directory\n");
}

TEST_F(Startup, TitleScreenAndPromptBar) {
    const RunResult r = run({"--font-dir", fonts.path(), "--screenshot", work.file("s.png")}, "");
    ASSERT_EQ(r.status, 3);
    const Screenshot s = read_png(work.file("s.png"));
    ASSERT_EQ(s.width, 640);
    // Title at row 2, column 32: six Hanzi in colour 7 on black.
    int title = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 248; x < 248 + 96; ++x) {
            EXPECT_TRUE(s.at(x, y) == 0 || s.at(x, y) == 7);
            title += s.at(x, y) != 0;
        }
    EXPECT_GT(title, 100);
    // Prompt bar, row 24: white text on blue over the whole width.
    int text = 0;
    for (int y = 368; y < 384; ++y)
        for (int x = 0; x < 640; ++x) {
            ASSERT_TRUE(s.at(x, y) == 1 || s.at(x, y) == 15) << x << "," << y;
            text += s.at(x, y) == 15;
        }
    EXPECT_GT(text, 200);
}

// No display at all: the window backend refuses rather than open unseen,
// keeps what SDL's drivers say on the way to itself, and points to the
// headless mode; standard output holds the editor's own message alone.
TEST_F(Startup, WindowThatCannotOpenPointsToHeadless) {
    RunConditions no_display;
    no_display.no_display = true;
    RunConditions no_display_no_keys = no_display;
    no_display_no_keys.keys_from_window = true;
    for (const RunConditions& c : {no_display, no_display_no_keys}) {
        const RunResult r = run_editor({"--display", "sdl", "--font-dir", fonts.path()}, "", work.path(), c);
        const std::string where = c.keys_from_window ? "keys from the window" : "keys from a script";
        EXPECT_EQ(r.status, 1) << where;
        EXPECT_EQ(r.out, "Graphic mode not supported!\n") << where;
        EXPECT_EQ(r.err,
                  "fonedit: no display to open a window on; without one, run fonedit --display headless --keys FILE\n")
            << where;
    }
}

// The window's code comes in its own module, loaded only when a window is
// asked for: a headless run maps no SDL, display-server, sound or bus
// library, while it runs; nor zlib, which is linked in, nor libpng, which
// the screenshots do without, nor (but for the sanitizers' runtime, which
// needs it) the maths library, which nothing calls for.
TEST_F(Startup, HeadlessRunMapsNoWindowOrSoundLibrary) {
    LiveRun run({"--display", "headless", "--font-dir", fonts.path()}, work.path());
    run.send("key Enter\nshot " + work.file("editing.png") + "\n");
    ASSERT_TRUE(run.wait_for_file(work.file("editing.png")));
    const std::string maps = read_file("/proc/" + std::to_string(run.pid()) + "/maps");
    run.send("key Esc\nkey y\n");
    EXPECT_EQ(run.finish().status, 0);
    ASSERT_NE(maps.find("fonedit"), std::string::npos) << "the run's own map";
    for (const char* library : {"fonedit-window", "libSDL2", "libX11", "libxcb", "libwayland", "libasound", "libpulse",
                                "libdbus", "libGL", "libpng", "libz.so"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
#ifndef __SANITIZE_ADDRESS__
    EXPECT_EQ(maps.find("libm.so"), std::string::npos) << "libm is mapped";
#endif
}

}  // namespace
}  // namespace fonedit::e2e
