// Key scripts through the real editor: bad ones refused before any file is
// touched, a FIFO that turns bad ending the run after the restorations, and
// memory that does not grow with a script's length; the README's example.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "support/test_rig.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

#if defined(__SANITIZE_ADDRESS__)
#define FONEDIT_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FONEDIT_TEST_UNDER_ASAN 1
#endif
#endif

#ifdef FONEDIT_TEST_UNDER_ASAN
// The sanitizer build (Debug) runs keys ten times slower; and its
// allocator holds freed blocks back for a while unless told not to.
constexpr long kLongScriptKeys = 400000;
struct AllocatorHoldsNothingBack {
    AllocatorHoldsNothingBack() { ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:thread_local_quarantine_size_kb=0", 1); }
    ~AllocatorHoldsNothingBack() { ::unsetenv("ASAN_OPTIONS"); }
};
#else
constexpr long kLongScriptKeys = 4000000;
struct AllocatorHoldsNothingBack {
    AllocatorHoldsNothingBack() {}  // nothing to ask of the normal allocator
};
#endif

struct KeyScripts : ::testing::Test {
    TempDir work, fonts;
    void SetUp() override { copy_sample("CHS16.FON", fonts.path()); }
    // CHS16.FON is made writable while the editor runs, read-only at its end.
    bool chs16_writable() const {
        struct stat st {};
        return ::stat(fonts.file("CHS16.FON").c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
    }
};

struct BadScript {
    const char* what;
    std::string script;      // written to keys.txt, or
    std::string keys_path;   // another path given as --keys
    std::string message;     // on standard error after "fonedit: "
};

TEST_F(KeyScripts, BadOnesEndWithStatusTwoNamingTheLineBeforeAnyFileIsTouched) {
    const std::string many_keys = [] {
        std::string s;
        for (int i = 0; i < 1000; ++i) s += "key Right\n";
        return s;
    }();
    ::mkdir(work.file("dir").c_str(), 0755);
    const std::string keys = work.file("keys.txt");
    const BadScript cases[] = {
        {"a directory", "", work.file("dir"), work.file("dir") + " is a directory, not a key script"},
        {"a device", "", "/dev/zero", "/dev/zero is a character device, not a key script"},
        {"a line over 64 KiB after many good ones", many_keys + "text " + std::string(70000, 'a') + "\n",
         "", keys + ": line 1001: longer than 65536 bytes"},
        {"an overlong form in a comment", "key Esc\n# \xC0\xBA\n", "", keys + ": line 2: not valid UTF-8"},
        {"a surrogate in a text line", many_keys + "text \xED\xB2\x80\n", "",
         keys + ": line 1001: text: not valid UTF-8"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--font-dir", fonts.path()};
        if (!c.keys_path.empty()) args.insert(args.end(), {"--keys", c.keys_path});
        const RunResult r = run_editor(args, c.script, work.path());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "fonedit: " + c.message + "\n");
        EXPECT_EQ(r.out, "") << "the program never started";
        EXPECT_TRUE(chs16_writable()) << "CHS16.FON was never touched";
    }
}

TEST_F(KeyScripts, FifoThatTurnsBadEndsTheRunWithStatusTwoAfterTheRestorations) {
    LiveRun run({"--font-dir", fonts.path()}, work.path());
    run.send("shot " + work.file("list.png") + "\n");
    ASSERT_TRUE(run.wait_for_file(work.file("list.png")));
    EXPECT_TRUE(chs16_writable()) << "the editor runs";
    run.send("key Right\nkey Nope\nkey Esc\n");
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "fonedit: " + work.file("keys.fifo") + ": line 3: unknown key name 'Nope'\n");
    EXPECT_FALSE(chs16_writable()) << "read-only again";
}

TEST_F(KeyScripts, LongScriptTakesNoMoreMemoryThanATenKeyOne) {
    const AllocatorHoldsNothingBack allocator;
    // Keys the font list passes over, half in text lines, half a line each;
    // held whole as events, the long script took over 500 MB. The script is
    // written a line at a time: the test's own memory is what the child
    // holds between fork and exec, and counts in its peak.
    auto script_of = [&](long keys) {
        const std::string path = work.file("keys-" + std::to_string(keys) + ".txt");
        std::FILE* f = std::fopen(path.c_str(), "w");
        const std::string text = "text " + std::string(50000, 'q') + "\n";
        for (long n = 0; n + 50000 <= keys / 2; n += 50000) std::fputs(text.c_str(), f);
        for (long n = 0; n < keys - keys / 2; ++n) std::fputs("key 0x0000\n", f);
        std::fputs("key Esc\n", f);
        std::fclose(f);
        return path;
    };
    const RunResult small = run_editor({"--font-dir", fonts.path(), "--keys", script_of(10)}, "", work.path());
    const RunResult large =
        run_editor({"--font-dir", fonts.path(), "--keys", script_of(kLongScriptKeys)}, "", work.path());
    ASSERT_EQ(small.status, 0) << small.err;
    ASSERT_EQ(large.status, 0) << large.err;
    std::printf("peak memory: %ld KB with 10 keys, %ld KB with %ld\n", small.peak_rss_kb, large.peak_rss_kb,
                kLongScriptKeys);
    EXPECT_LT(large.peak_rss_kb - small.peak_rss_kb, 4 * 1024) << "within a few MB";
}

// The example script of the README, as it stands there: it sets the first
// two dots of the first glyph of the first library and saves them, and the
// editor leaves CHS16.FON read-only, as it found it.
TEST_F(KeyScripts, TheReadmesExampleSetsTwoDotsAndSavesThem) {
    const std::string readme = read_file(FONEDIT_README);
    const size_t example = readme.find("Example: open the first library");
    ASSERT_NE(example, std::string::npos) << "README.md has no key script example";
    const size_t start = readme.find("```\n", example) + 4, end = readme.find("```", start);
    ASSERT_LT(start, end);
    ::chmod(fonts.file("CHS16.FON").c_str(), 0444);
    const RunResult run = run_editor({"--font-dir", fonts.path()}, readme.substr(start, end - start), work.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(chs16_writable());
    DotPicture want = picture_from_record(read_file(sample_path("CHS16.FON")).substr(0, 32), 16, 16, false);
    want.set(0, 0, true);
    want.set(1, 0, true);
    EXPECT_EQ(picture_from_record(read_file(fonts.file("CHS16.FON")).substr(0, 32), 16, 16, false), want);
    EXPECT_EQ(read_file(fonts.file("CHS16.FON")).substr(32), read_file(sample_path("CHS16.FON")).substr(32));
}

}  // namespace
}  // namespace fonedit::e2e
