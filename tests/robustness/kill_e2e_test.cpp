// A kill -9 at every file operation of a run of the real editor that
// saves: in place, past the end of a library (a gap filled with zeros),
// and into a CHS16.AUX it makes. A preloaded shim counts the operations on
// the font directory and kills the editor before operation N, for every
// N of the run. Each time every record of every library is as it was or
// as the whole run leaves it, and CHS16.AUX is absent or whole.
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/e2e_support.h"
#include "robustness/file_guard.h"
#include "robustness/preload_env.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::robustness::files_in;
using fonedit::robustness::PreloadEnv;
using fonedit::robustness::record_bytes_of;
using fonedit::testing::TempDir;
using Files = std::map<std::string, std::string>;

constexpr std::size_t kAuxBytes = 658 * 32;

struct KillScenario {
    const char* name;
    const char* library;  // the sample copied into the font directory
    const char* script;
};

const KillScenario kScenarios[] = {
    {"SaveInPlaceThenAppendPastTheEnd", "CHS24.FON",
     "key Enter\nkey PgDn\nkey Shift-F5\nkey F3\nkey Enter\n"
     "key F3\nkey n\ntext 90\nkey Enter\ntext 45\nkey Enter\nkey Enter\nkey Esc\nkey y\n"},
    {"MakeChs16AuxThenSaveIntoIt", "CHS16.FON",
     "key Enter\nkey PgDn\nkey Shift-F5\nkey F3\nkey n\ntext 88\nkey Enter\ntext 2\nkey Enter\nkey Enter\n"
     "key F3\nkey n\ntext 94\nkey Enter\ntext 94\nkey Enter\nkey Enter\nkey Esc\nkey y\n"},
};

std::string record_of(const Files& files, const std::string& name, std::size_t at, std::size_t size) {
    std::string record(size, '\0');  // past the end: an empty glyph, as it reads
    const auto it = files.find(name);
    if (it != files.end() && at < it->second.size()) record.replace(0, std::min(size, it->second.size() - at), it->second.substr(at, size));
    return record;
}

// Every record as before or as after; CHS16.AUX absent or whole. A
// ~CHS16.AUX being written apart may stay: it has no library's name.
::testing::AssertionResult whole(const Files& before, const Files& after, const Files& now) {
    std::string faults;
    for (const auto& [name, bytes] : now) {
        if (name[0] == '~') continue;
        if (!before.count(name) && !after.count(name)) faults += name + " appeared; ";
        if (name == "CHS16.AUX" && bytes.size() != kAuxBytes) faults += "CHS16.AUX of " + std::to_string(bytes.size()) + " bytes; ";
    }
    for (const auto& [name, old] : before)
        if (!now.count(name)) faults += name + " is gone; ";
    for (const auto& [name, bytes] : now) {
        if (name[0] == '~') continue;
        const std::size_t size = static_cast<std::size_t>(record_bytes_of(name));
        const std::size_t end = std::max({bytes.size(), before.count(name) ? before.at(name).size() : 0u,
                                          after.count(name) ? after.at(name).size() : 0u});
        for (std::size_t at = 0; at < end; at += size) {
            const std::string record = record_of(now, name, at, size);
            if (record != record_of(before, name, at, size) && record != record_of(after, name, at, size)) {
                faults += name + " record " + std::to_string(at / size) + " is neither old nor new; ";
                break;
            }
        }
    }
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults;
}

class KillAtEveryOperation : public ::testing::TestWithParam<KillScenario> {
protected:
    TempDir work;
    RunResult run(const TempDir& fonts, const std::vector<std::pair<std::string, std::string>>& variables) {
        std::vector<std::pair<std::string, std::string>> all = {{"FONEDIT_OPS_DIR", fonts.path()}};
        all.insert(all.end(), variables.begin(), variables.end());
        PreloadEnv shim(FONEDIT_FILE_OPS_LIBRARY, all);
        return run_editor({"--font-dir", fonts.path(), "--clock", "10:00:00"}, GetParam().script, work.path());
    }
};

TEST_P(KillAtEveryOperation, LeavesEveryRecordOldOrNewAndChs16AuxAbsentOrWhole) {
    const KillScenario& s = GetParam();
    Files before, after;
    long operations = 0;
    {
        TempDir fonts;
        copy_sample(s.library, fonts.path());
        before = files_in(fonts.path());
        const RunResult clean = run(fonts, {{"FONEDIT_OPS_COUNT_FILE", work.file("count")}});
        ASSERT_EQ(clean.status, 0) << clean.err;
        EXPECT_EQ(clean.bells(), 0);
        after = files_in(fonts.path());
        operations = std::stol(read_file(work.file("count")));
    }
    ASSERT_NE(before, after) << "the run saves";
    ASSERT_GT(operations, 20);
    for (long n = 1; n <= operations; ++n) {
        SCOPED_TRACE("killed before operation " + std::to_string(n));
        TempDir fonts;
        copy_sample(s.library, fonts.path());
        const RunResult killed = run(fonts, {{"FONEDIT_OPS_STOP_AT", std::to_string(n)}, {"FONEDIT_OPS_SIGNAL", "KILL"}});
        ASSERT_EQ(killed.status, 128 + 9) << killed.err;
        ASSERT_TRUE(whole(before, after, files_in(fonts.path())));
    }
    std::printf("%s: killed at each of %ld file operations\n", s.name, operations);
}

INSTANTIATE_TEST_SUITE_P(Runs, KillAtEveryOperation, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fonedit::e2e
