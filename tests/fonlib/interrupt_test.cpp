// A kill at the worst moment: just before fonlib renames its finished
// temporary file over the target, and in the middle of an import's writes.
// The signal comes from a preloaded shim, at exactly that call.
#include <signal.h>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

RunLimits signal_at(const std::string& call, int signal_number) {
    return RunLimits(-1, {std::string("LD_PRELOAD=") + FONLIB_SIGNAL_AT_CALL_LIBRARY,
                          "ASAN_OPTIONS=verify_asan_link_order=0", "FONLIB_TEST_SIGNAL_AT=" + call,
                          "FONLIB_TEST_SIGNAL=" + std::to_string(signal_number)});
}

struct KillCase {
    const char* name;
    std::vector<std::string> args;
    const char* target;  // the file that must not change
    int signal_number;
};

class KillBeforeRename : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillBeforeRename, LeavesTheTargetAsItWas) {
    const KillCase& c = GetParam();
    TempDir dir;
    std::string chs16 = read_file(sample("CHS16"));
    chs16[15 * 94 * 32] = '\x55';  // a glyph of the user's own
    write_file(dir.file("CHS16.FON"), chs16);
    write_file(dir.file("out.c"), "/* the user's own file */\n");
    write_file(dir.file("d.png"), "the user's own picture\n");
    const std::string before = read_file(dir.file(c.target));

    ToolRun run = run_fonlib(c.args, dir.path(), signal_at(std::string("rename:") + c.target, c.signal_number));
    EXPECT_EQ(run.status, 128 + c.signal_number) << run.out << run.err;
    EXPECT_TRUE(read_file(dir.file(c.target)) == before);
    const std::vector<std::string> left = temporaries_in(dir.path());
    if (c.signal_number == SIGKILL) {
        // Nothing can clean up after SIGKILL; what stays is hidden and says whose it is.
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind("." + std::string(c.target) + ".fonlib-", 0), 0u) << left[0];
    } else {
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

const std::vector<std::string> kExportOverOutC = {"export", "CHS16.FON", "--format", "c", "--zones", "16", "-o", "out.c"};
// A diff's sheet is made on several threads while another lists the changes.
const std::vector<std::string> kDiffOverDPng = {"diff", sample("CHS16"), "CHS16.FON", "-o", "d.png"};
const std::vector<std::string> kBuildOverChs16 = {"build", "CHS16", "--font", FONEDIT_UNIFONT_HEX, "-o", "CHS16.FON",
                                                  "--force", "--quiet"};

INSTANTIATE_TEST_SUITE_P(
    Signals, KillBeforeRename,
    ::testing::Values(KillCase{"ExportOnSigterm", kExportOverOutC, "out.c", SIGTERM},
                      KillCase{"ExportOnSigint", kExportOverOutC, "out.c", SIGINT},
                      KillCase{"ExportOnSighup", kExportOverOutC, "out.c", SIGHUP},
                      KillCase{"ExportOnSigkill", kExportOverOutC, "out.c", SIGKILL},
                      KillCase{"DiffOnSigint", kDiffOverDPng, "d.png", SIGINT},
                      KillCase{"DiffOnSigkill", kDiffOverDPng, "d.png", SIGKILL},
                      KillCase{"BuildOnSigterm", kBuildOverChs16, "CHS16.FON", SIGTERM},
                      KillCase{"BuildOnSigkill", kBuildOverChs16, "CHS16.FON", SIGKILL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterruptedImport, FinishesItsRecordsBeforeTheSignalEndsIt) {
    TempDir dir;
    copy_sample(dir, "CHS24");
    ToolRun exported = run_fonlib({"export", sample("CHK24"), "--format", "bdf", "--zones", "20-29", "-o", "kai.bdf"},
                                  dir.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
    write_file(dir.file("want.FON"), read_file(dir.file("CHS24.FON")));
    ToolRun plain = run_fonlib({"import", "want.FON", "--kind", "chs24", "--from", "kai.bdf"}, dir.path());
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_FALSE(read_file(dir.file("want.FON")) == read_file(dir.file("CHS24.FON")));

    // SIGTERM as the first record goes out: every record follows it, then the signal ends the program.
    ToolRun run = run_fonlib({"import", "CHS24.FON", "--from", "kai.bdf"}, dir.path(), signal_at("pwrite:CHS24.FON", SIGTERM));
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.out << run.err;
    EXPECT_TRUE(read_file(dir.file("CHS24.FON")) == read_file(dir.file("want.FON")));
}

}  // namespace
}  // namespace fonedit::fonlib::testing
