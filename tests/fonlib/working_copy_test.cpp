// make run edits a working copy of the sample libraries, made once: a
// rebuild, which makes the samples afresh, leaves a saved glyph alone.
#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

const char* const kKinds[] = {"CHS16", "ASC12x24", "CHA24", "CHS24", "CHK24", "CHH24", "CHF24"};

ToolRun make(const std::string& target, const TempDir& dir, const std::vector<std::string>& flags = {}) {
    std::vector<std::string> args = {"--no-print-directory", "-C", FONEDIT_SOURCE_DIR};
    args.insert(args.end(), flags.begin(), flags.end());
    args.insert(args.end(), {target, "BUILD=" + dir.file("build"), "WORK_FONTS=" + dir.file("work")});
    return run_tool("make", args, dir.path());
}

TEST(WorkingCopy, IsMadeOnceAndSurvivesARebuildOfTheSamples) {
    if (!have_tool("make")) GTEST_SKIP() << "make is not installed";
    TempDir dir;
    ASSERT_EQ(run_tool("mkdir", {"-p", dir.file("build/sample-fonts")}, dir.path()).status, 0);
    for (const char* kind : kKinds) write_file(dir.file("build/sample-fonts/") + kind + ".FON", read_file(sample(kind)));

    ToolRun first = make("work-fonts", dir);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("delete it to start afresh"), std::string::npos) << first.out;
    for (const char* kind : kKinds) {
        EXPECT_TRUE(read_file(dir.file("work/") + kind + ".FON") == read_file(sample(kind))) << kind;
    }

    // The user saves a glyph in the copy; a rebuild then makes every sample anew.
    std::string edited = read_file(dir.file("work/CHS24.FON"));
    edited.replace(0, 72, std::string(72, '\x5A'));
    write_file(dir.file("work/CHS24.FON"), edited);
    for (const char* kind : kKinds) write_file(dir.file("build/sample-fonts/") + kind + ".FON", std::string(72, '\0'));

    ToolRun again = make("work-fonts", dir);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(read_file(dir.file("work/CHS24.FON")) == edited);
    EXPECT_TRUE(read_file(dir.file("work/CHS16.FON")) == read_file(sample("CHS16")));

    // make run opens the working copy, never the build's samples.
    ToolRun plan = make("run", dir, {"-n"});
    ASSERT_EQ(plan.status, 0) << plan.out << plan.err;
    EXPECT_NE(plan.out.find("/fonedit --font-dir " + dir.file("work") + "\n"), std::string::npos) << plan.out;
    EXPECT_EQ(plan.out.find("--font-dir " + dir.file("build/sample-fonts")), std::string::npos) << plan.out;
}

}  // namespace
}  // namespace fonedit::fonlib::testing
