// kill -9 at every file operation of an export, a build and an import: a
// preloaded shim counts the run's file operations and kills it before the
// Nth, for every N until the run gets through. Each kill leaves every
// output absent or whole (an import's library: every record old or new)
// and no other file behind, but for at most one hidden file of the dead
// process, caught between the two steps that put a file over another,
// which the next run removes. Both with unnamed temporary files
// (O_TMPFILE) and, as on file systems without them, with hidden ones.
#include <signal.h>
#include <sys/stat.h>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

// Without unnamed files, the temporary files are hidden ones beside their targets.
RunLimits kill_at_call(long n, bool unnamed_files) {
    RunLimits limits(-1, {std::string("LD_PRELOAD=") + FONLIB_SIGNAL_AT_CALL_LIBRARY,
                          "ASAN_OPTIONS=verify_asan_link_order=0", "FONLIB_TEST_SIGNAL_AT=call:" + std::to_string(n),
                          "FONLIB_TEST_SIGNAL=" + std::to_string(SIGKILL)});
    if (!unnamed_files) limits.env.push_back("FONLIB_TEST_NO_TMPFILE=1");
    return limits;
}

struct KillPointCase {
    const char* name;
    std::function<void(const TempDir&)> lay_out;
    std::vector<std::string> args;
    const char* library;  // an import's library, whose records may be old and new at once
    int record_bytes;
    int status = 0;  // of a whole run
};

// Every record of `now` as in one of the two versions, and its length one of theirs.
bool records_old_or_new(const std::string& now, const std::string& old, const std::string& done, int size) {
    if (now.size() != old.size() && now.size() != done.size()) return false;
    for (size_t at = 0; at < now.size(); at += static_cast<size_t>(size)) {
        const std::string r = now.substr(at, static_cast<size_t>(size));
        if (r != old.substr(std::min(at, old.size()), r.size()) && r != done.substr(std::min(at, done.size()), r.size()) &&
            !(at >= old.size() && r == std::string(r.size(), '\0'))) {
            return false;
        }
    }
    return true;
}

bool is_hidden_temporary(const std::string& name) { return name[0] == '.' && name.find(".fonlib-") != std::string::npos; }

// The process a hidden file says it belongs to has ended.
bool of_an_ended_process(const std::string& name) {
    const size_t mark = name.rfind(".fonlib-");
    const long pid = std::atol(name.c_str() + mark + 8);
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

class KillAtEveryFileOperation : public ::testing::TestWithParam<std::tuple<KillPointCase, bool>> {};

TEST_P(KillAtEveryFileOperation, LeavesEachOutputAbsentOrWholeAndNothingElse) {
    const KillPointCase& c = std::get<0>(GetParam());
    const bool unnamed_files = std::get<1>(GetParam());
    TempDir reference;
    c.lay_out(reference);
    const DirState before = dir_state(reference.path());
    ToolRun full = run_fonlib(c.args, reference.path());
    ASSERT_EQ(full.status, c.status) << full.err;
    const DirState done = dir_state(reference.path());

    long n = 1;
    int leftovers = 0;
    for (;; ++n) {
        ASSERT_LT(n, 1000) << "the run never got through";
        TempDir dir;
        c.lay_out(dir);
        ToolRun run = run_fonlib(c.args, dir.path(), kill_at_call(n, unnamed_files));
        if (run.status != 128 + SIGKILL) {
            EXPECT_EQ(run.status, c.status) << "at call " << n << ": " << run.err;
            break;
        }
        std::vector<std::string> hidden;
        for (const auto& [name, state] : dir_state(dir.path())) {
            if (is_hidden_temporary(name)) {
                hidden.push_back(name);
                continue;
            }
            const auto old = before.find(name), whole = done.find(name);
            ASSERT_TRUE(old != before.end() || whole != done.end()) << name << " left at call " << n;
            const bool as_before = old != before.end() && state.bytes == old->second.bytes;
            const bool as_done = whole != done.end() && state.bytes == whole->second.bytes;
            const bool mixed = c.library && name == c.library &&
                               records_old_or_new(state.bytes, old->second.bytes, whole->second.bytes, c.record_bytes);
            EXPECT_TRUE(as_before || as_done || mixed) << name << " is neither absent nor whole at call " << n;
        }
        for (const auto& [name, state] : before) EXPECT_TRUE(dir_state(dir.path()).count(name)) << name << " gone at call " << n;
        // Unnamed files leave one at most; hidden ones one for each output, and one for a backup.
        if (unnamed_files) {
            ASSERT_LE(hidden.size(), 1u) << "at call " << n;
        }
        if (hidden.empty()) continue;
        ++leftovers;
        for (const std::string& name : hidden) EXPECT_TRUE(of_an_ended_process(name)) << name;
        // The next run into the directory removes it.
        ToolRun again = run_fonlib(c.args, dir.path());
        EXPECT_EQ(again.status, c.status) << again.err;
        EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{}) << "after the kill at call " << n;
    }
    EXPECT_GT(n, 5) << "too few file operations counted: the shim does not see them";
    RecordProperty("kill_points", static_cast<int>(n - 1));
    RecordProperty("hidden_leftovers", leftovers);
}

void with_chs16(const TempDir& dir) {
    std::string chs16 = read_file(sample("CHS16"));
    chs16[15 * 94 * 32] = '\x55';  // a glyph of the user's own
    write_file(dir.file("CHS16.FON"), chs16);
}

void with_chs16_and_an_old_export(const TempDir& dir) {
    with_chs16(dir);
    write_file(dir.file("out.c"), "/* the user's own file */\n");
}

void with_an_ascii_library(const TempDir& dir) {
    std::string ascii = read_file(sample("ASC12x24"));
    ascii[65 * 36] = '\x55';
    write_file(dir.file("ASC12x24.FON"), ascii);
}

// A Song library and Kai glyphs of zone 20, one of them moved to 94-94, past the library's end.
void with_song_and_kai_glyphs(const TempDir& dir) {
    copy_sample(dir, "CHS24");
    ToolRun run = run_fonlib({"export", sample("CHK24"), "--format", "bdf", "--zones", "20", "-o", "kai.bdf"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string bdf = read_file(dir.file("kai.bdf"));
    const size_t last = bdf.rfind("ENCODING ");
    bdf.replace(last, bdf.find('\n', last) - last, "ENCODING 32382");
    write_file(dir.file("kai.bdf"), bdf);
}

// A read-only CHS16.FON, as the editor leaves it, and a glyph of zone 88 for a CHS16.AUX not there yet.
void with_chs16_and_a_user_glyph(const TempDir& dir) {
    with_chs16(dir);
    ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0444), 0);
    write_file(dir.file("user.bdf"), gb2312_font_of_rows({{0x7821, "F00F"}}));  // 88-01
}

// Song and Kai: every record differs, a diff sheet of several megabytes, written in pieces as it is made.
void with_song_and_kai(const TempDir& dir) {
    copy_sample(dir, "CHS24");
    copy_sample(dir, "CHK24");
}

const KillPointCase kCases[] = {
        KillPointCase{"ExportANewFile", with_chs16, {"export", "CHS16.FON", "--format", "c", "--zones", "16", "-o", "out.c"}, nullptr, 0},
        KillPointCase{"ExportOverAFileWithAHeader", with_chs16_and_an_old_export,
                      {"export", "CHS16.FON", "--format", "c", "--zones", "16", "--header", "out.h", "-o", "out.c"}, nullptr, 0},
        KillPointCase{"BuildOverALibraryKeepingItsBackup", with_an_ascii_library,
                      {"build", "ASC12x24", "--font", FONEDIT_UNIFONT_HEX, "-o", "ASC12x24.FON", "--force", "--quiet"},
                      nullptr, 0},
        KillPointCase{"ImportInPlaceAndPastTheEnd", with_song_and_kai_glyphs, {"import", "CHS24.FON", "--from", "kai.bdf"},
                      "CHS24.FON", 72},
        KillPointCase{"ImportMakingChs16Aux", with_chs16_and_a_user_glyph, {"import", "CHS16.FON", "--from", "user.bdf"}, nullptr, 0},
        KillPointCase{"DiffSheetStreamed", with_song_and_kai, {"diff", "CHS24.FON", "CHK24.FON", "--kind", "CHS24", "-o", "d.png"},
                      nullptr, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Runs, KillAtEveryFileOperation, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "" : "_WithoutUnnamedFiles");
                         });

}  // namespace
}  // namespace fonedit::fonlib::testing
