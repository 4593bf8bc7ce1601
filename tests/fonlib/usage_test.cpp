// fonlib --help and the users' guide, docs/FONLIB.md: the same options,
// each taken by the command whose usage line names it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "fonlib/fonlib_support.h"
#include "support/option_names.h"

namespace fonedit::fonlib::testing {
namespace {

using fonedit::testing::options_in;

std::string usage() {
    ToolRun run = run_fonlib({"--help"}, ".");
    EXPECT_EQ(run.status, 0);
    return run.out;
}

TEST(Usage, NamesTheOptionsTheGuideDescribesAndNoOthers) {
    const std::string guide = read_file(std::string(FONEDIT_SOURCE_DIR) + "/docs/FONLIB.md");
    ASSERT_FALSE(guide.empty());
    EXPECT_EQ(options_in(usage()), options_in(guide));
}

TEST(Usage, EveryOptionOfACommandsLinesIsOneTheCommandTakes) {
    // "usage: fonlib build KIND ..." and the lines under it, up to the next command's.
    std::istringstream lines(usage().substr(0, usage().find("\n\n")));
    std::string line, command;
    std::vector<std::pair<std::string, std::string>> asked;  // command, option
    static const std::regex command_line("^(usage:)? *fonlib ([a-z]+) ");
    for (std::smatch m; std::getline(lines, line);) {
        if (std::regex_search(line, m, command_line)) command = m[2];
        for (const std::string& option : options_in(line)) asked.emplace_back(command, option);
    }
    ASSERT_GT(asked.size(), 30u);
    TempDir dir;
    for (const auto& [cmd, option] : asked) {
        // Without its value or operands the command refuses it, but not as an option it does not know.
        ToolRun run = run_fonlib({cmd, option}, dir.path());
        EXPECT_EQ(run.status, 2) << cmd << " " << option;
        EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << cmd << " " << option << ": " << run.err;
    }
}

}  // namespace
}  // namespace fonedit::fonlib::testing
