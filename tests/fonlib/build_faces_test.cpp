// A collection's faces draw different forms of the same characters: build
// takes the Simplified Chinese face for a GB2312 library, or the one
// --face names, and says which.
#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"
#include "format/gb2312.h"

namespace fonedit::fonlib::testing {
namespace {

// Two fonts cut down to five characters and renamed, a Japanese face
// first and a Simplified Chinese one second, in one TTC; the SC face
// also on its own as sc.ttf.
const char kMakeCollection[] = R"(import fontforge
def subset(path, family, postscript):
    f = fontforge.open(path)
    f.selection.none()
    for ch in "啊阿埃国字":
        f.selection.select(("more", "unicode"), ord(ch))
    f.selection.invert()
    f.clear()
    f.familyname = family
    f.fontname = postscript
    f.fullname = family + " Regular"
    return f
jp = subset(")" FONLIB_KAITI R"(", "Test Kai JP", "TestKaiJP-Regular")
sc = subset(")" FONLIB_SUNGTI R"(", "Test Song SC", "TestSongSC-Regular")
sc.generate("sc.ttf")
jp.generateTtc("pair.ttc", (sc,), layer=jp.activeLayer)
)";

class BuildFromACollection : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tool("fontforge")) GTEST_SKIP() << "fontforge is not installed";
        write_file(dir.file("make.py"), kMakeCollection);
        const ToolRun run = run_tool("fontforge", {"-quiet", "-lang=py", "-script", "make.py"}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    ToolRun build(const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"build", "CHS16", "--font", "pair.ttc", "-o", out, "--quiet"};
        args.insert(args.end(), more.begin(), more.end());
        return run_fonlib(args, dir.path());
    }
    TempDir dir;
};

TEST_F(BuildFromACollection, TakesTheSimplifiedChineseFaceAndSaysSoWhenQuiet) {
    ToolRun run = build("pair.fon");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "pair.ttc: face 1 of 2: Test Song SC, Regular\n");
    run = run_fonlib({"build", "CHS16", "--font", "sc.ttf", "-o", "sc.fon", "--quiet"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");  // a font of one face has no face to name
    const std::string pair = read_file(dir.file("pair.fon"));
    EXPECT_TRUE(pair == read_file(dir.file("sc.fon")));
    EXPECT_GT(pair.find_first_not_of('\0'), 0u);  // not empty either
}

TEST_F(BuildFromACollection, FaceTakesTheOneItNamesByIndexOrName) {
    for (const char* face : {"0", "test kai jp", "TestKaiJP-Regular", "Test Kai JP Regular"}) {
        const ToolRun run = build("jp.fon", {"--face", face, "--force"});
        ASSERT_EQ(run.status, 0) << face << ": " << run.err;
        EXPECT_NE(run.out.find("pair.ttc: face 0 of 2: Test Kai JP, Regular"), std::string::npos) << face << ": " << run.out;
    }
    ASSERT_EQ(build("sc.fon", {"--face", "1"}).status, 0);
    const std::string jp = read_file(dir.file("jp.fon")), sc = read_file(dir.file("sc.fon"));
    const size_t a = static_cast<size_t>(position_of(16, 1)) * 32;  // 啊
    EXPECT_NE(jp.substr(a, 32), sc.substr(a, 32));
    EXPECT_NE(jp.substr(a, 32), std::string(32, '\0'));

    const ToolRun none = build("x.fon", {"--face", "2"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("its faces are:\n  0: Test Kai JP, Regular\n  1: Test Song SC, Regular"), std::string::npos)
        << none.err;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
