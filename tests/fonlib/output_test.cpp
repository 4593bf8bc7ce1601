// Where fonlib's outputs go: an existing library is replaced only with
// --force and kept as .bak, a read-only file or a library's name never
// takes an export, a link leads to the file it names, and a FIFO or
// standard output is written through.
#include <fcntl.h>
#include <poll.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "fonlib/fonlib_support.h"

namespace fonedit::fonlib::testing {
namespace {

const std::string kUnifont = FONEDIT_UNIFONT_HEX;

// The sample CHS16 with one glyph drawn by hand (16-01 inverted): the
// user's own work, which no build may lose.
std::string hand_made_chs16() {
    std::string lib = read_file(sample("CHS16"));
    for (size_t i = 15 * 94 * 32; i < 15 * 94 * 32 + 32; ++i) lib[i] = static_cast<char>(~lib[i]);
    return lib;
}

unsigned mode_of(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(BuildOntoALibrary, IsRefusedWithoutForceAndTheLibraryStays) {
    TempDir dir;
    write_file(dir.file("CHS16.FON"), hand_made_chs16());
    const DirState before = dir_state(dir.path());
    ToolRun run = run_fonlib({"build", "CHS16", "--font", kUnifont, "-o", "CHS16.FON"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'CHS16.FON' exists; give --force to replace it (the old file is then kept as CHS16.FON.bak)"),
              std::string::npos) << run.err;
    EXPECT_TRUE(dir_state(dir.path()) == before);
}

TEST(BuildOntoALibrary, WithForceKeepsThePreviousFileAsBakEachTimeAndItsPermissions) {
    TempDir dir;
    const std::string hand_made = hand_made_chs16(), built = read_file(sample("CHS16"));
    write_file(dir.file("CHS16.FON"), hand_made);
    ASSERT_EQ(::chmod(dir.file("CHS16.FON").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;  // only root may give the file to another user
    if (root) {
        ASSERT_EQ(::chown(dir.file("CHS16.FON").c_str(), 4321, 4321), 0);
    }
    for (const std::string& previous : {hand_made, built}) {
        ToolRun run = run_fonlib({"build", "CHS16", "--font", kUnifont, "-o", "CHS16.FON", "--force", "--quiet"}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "kept the previous CHS16.FON as CHS16.FON.bak\n");
        EXPECT_TRUE(read_file(dir.file("CHS16.FON")) == built);
        EXPECT_TRUE(read_file(dir.file("CHS16.FON.bak")) == previous);
        EXPECT_EQ(mode_of(dir.file("CHS16.FON")), 0640u);
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("CHS16.FON").c_str(), &st), 0);
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u);
        }
        EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
    }
}

// A case whose target must come out as it went in.
struct KeptCase {
    const char* name;
    std::function<void(const TempDir&)> set_up;
    std::vector<std::string> args;
    const char* message;
};

void chmod_read_only(const TempDir& dir, const std::string& name) {
    ASSERT_EQ(::chmod(dir.file(name).c_str(), 0444), 0);
}

class KeptTarget : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptTarget, IsLeftByteForByteWithTheReason) {
    const KeptCase& c = GetParam();
    TempDir dir;
    copy_sample(dir, "CHS24");
    write_file(dir.file("CHS16.FON"), hand_made_chs16());
    write_file(dir.file("out.c"), "/* the user's own file */\n");
    ToolRun exported = run_fonlib({"export", sample("CHK24"), "--format", "bdf", "--zones", "16", "-o", "kai.bdf"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
    c.set_up(dir);
    const DirState before = dir_state(dir.path());
    ToolRun run = run_fonlib(c.args, dir.path());
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(dir_state(dir.path()) == before) << "files changed";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, KeptTarget,
    ::testing::Values(
        // As root too: without a write bit a library is read-only, as the editor treats it.
        KeptCase{"ImportIntoAReadOnlyLibrary", [](const TempDir& d) { chmod_read_only(d, "CHS24.FON"); },
                 {"import", "CHS24.FON", "--from", "kai.bdf"}, "'CHS24.FON' is read-only (no write permission)"},
        KeptCase{"BuildWithForceOntoAReadOnlyLibrary", [](const TempDir& d) { chmod_read_only(d, "CHS16.FON"); },
                 {"build", "CHS16", "--font", kUnifont, "-o", "CHS16.FON", "--force"},
                 "'CHS16.FON' is read-only (no write permission); fonlib does not replace it"},
        KeptCase{"ExportOntoAReadOnlyFile", [](const TempDir& d) { chmod_read_only(d, "out.c"); },
                 {"export", "CHS24.FON", "--format", "c", "-o", "out.c"}, "'out.c' is read-only"},
        KeptCase{"ExportUnderALibrarysName", [](const TempDir&) {},
                 {"export", "CHS24.FON", "--format", "c", "-o", "chs16.fon"}, "'chs16.fon' is a library's own name"},
        KeptCase{"ExportUnderTheNameOfAMissingLibrary", [](const TempDir&) {},
                 {"export", "CHS24.FON", "--format", "bdf", "-o", "CHK24.FON"}, "an export is no library"},
        KeptCase{"ExportThroughALinkToALibrary",
                 [](const TempDir& d) { ASSERT_EQ(::symlink("CHS16.FON", d.file("font.c").c_str()), 0); },
                 {"export", "CHS24.FON", "--format", "c", "-o", "font.c"}, "a library's own name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputToABlockDevice, IsRefusedAsADisk) {
    TempDir dir;
    // A node of loop device 250, which nothing sets up: should the refusal
    // ever fail, the write finds no disk behind it.
    if (::mknod(dir.file("disk").c_str(), S_IFBLK | 0600, makedev(7, 250)) != 0) {
        GTEST_SKIP() << "cannot make a block device node here";
    }
    ToolRun run = run_fonlib({"build", "CHS16", "--font", kUnifont, "-o", "disk", "--force"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("it is a block device; fonlib writes no disks"), std::string::npos) << run.err;
}

// What a link is and where it points, for checking that it is still there.
std::string link_target(const std::string& path) {
    char target[4096];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return n < 0 ? "" : std::string(target, static_cast<size_t>(n));
}

TEST(OutputThroughALink, BuildReplacesTheFileItPointsToAndKeepsItsBakBesideIt) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("store").c_str(), 0755), 0);
    write_file(dir.file("store/CHS16.FON"), hand_made_chs16());
    ASSERT_EQ(::symlink("store/CHS16.FON", dir.file("CHS16.FON").c_str()), 0);
    ToolRun run = run_fonlib({"build", "CHS16", "--font", kUnifont, "-o", "CHS16.FON", "--force", "--quiet"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(link_target(dir.file("CHS16.FON")), "store/CHS16.FON");
    EXPECT_TRUE(read_file(dir.file("store/CHS16.FON")) == read_file(sample("CHS16")));
    EXPECT_TRUE(read_file(dir.file("store/CHS16.FON.bak")) == hand_made_chs16());
    EXPECT_NE(run.out.find("store/CHS16.FON.bak"), std::string::npos) << run.out;
    EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(temporaries_in(dir.file("store")), std::vector<std::string>{});
}

TEST(OutputThroughALink, ExportReplacesOrMakesTheFileItPointsTo) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("store").c_str(), 0755), 0);
    write_file(dir.file("store/old.c"), "old\n");
    ASSERT_EQ(::symlink("store/old.c", dir.file("old.c").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("store/new.c").c_str(), dir.file("new.c").c_str()), 0);  // dangling
    ToolRun want = run_fonlib({"export", sample("CHS24"), "--format", "c", "--zones", "16", "-o", "-"}, dir.path());
    ASSERT_EQ(want.status, 0) << want.err;
    for (const char* name : {"old.c", "new.c"}) {
        ToolRun run = run_fonlib({"export", sample("CHS24"), "--format", "c", "--zones", "16", "-o", name}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file(dir.file(std::string("store/") + name)), want.out) << name;
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name << " is no longer a link";
    }
    EXPECT_EQ(temporaries_in(dir.file("store")), std::vector<std::string>{});
}

// Reads a FIFO to its end on a thread of its own, holding it open from the
// start, so a writer finds a reader at once; never blocks, so a program
// that never writes (or replaces the FIFO) gives an empty result.
class FifoReader {
public:
    explicit FifoReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
        thread_ = std::thread([this] { read_to_end(); });
    }
    ~FifoReader() { take(); }
    // Everything written once the writer has gone, or once the caller gives up.
    std::string take() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return bytes_;
    }

private:
    void read_to_end() {
        char buffer[65536];
        while (fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 0) {
                if (stop_) return;
                continue;
            }
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) bytes_.append(buffer, static_cast<size_t>(n));
            if (n <= 0 && (p.revents & POLLHUP)) return;  // the writer has closed it
        }
    }
    int fd_;
    std::atomic<bool> stop_{false};
    std::string bytes_;
    std::thread thread_;
};

TEST(OutputToAFifo, IsWrittenThroughAndStaysAFifo) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ToolRun want = run_fonlib({"export", sample("CHS24"), "--format", "bdf", "--zones", "16-17", "-o", "-"}, dir.path());
    ASSERT_EQ(want.status, 0) << want.err;
    {
        FifoReader reader(dir.file("pipe"));
        ToolRun run = run_fonlib({"export", sample("CHS24"), "--format", "bdf", "--zones", "16-17", "-o", "pipe"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(reader.take() == want.out);
    }
    {
        FifoReader reader(dir.file("pipe"));
        ToolRun run = run_fonlib({"build", "CHS16", "--font", kUnifont, "-o", "pipe", "--quiet"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(reader.take() == read_file(sample("CHS16")));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
}

TEST(OutputToStandardOutput, DevStdoutOnAFileIsWrittenThroughAndTheReportGoesBesideIt) {
    TempDir dir;
    ToolRun want = run_fonlib({"export", sample("CHS24"), "--format", "hex", "--zones", "16", "-o", "-"}, dir.path());
    ASSERT_EQ(want.status, 0) << want.err;
    // The test's capture of standard output is a regular file.
    ToolRun run = run_fonlib({"export", sample("CHS24"), "--format", "hex", "--zones", "16", "-o", "/dev/stdout"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == want.out);
    EXPECT_NE(run.err.find("wrote /dev/stdout (94 glyphs)"), std::string::npos) << run.err;
}

// A process id that no process has any more: a child's, once it has ended.
long ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Only hidden regular files that say they are a fonlib's of a process no
// longer running go; a live one's, an older fonlib's without a process id,
// anything named otherwise, links and directories stay.
TEST(StaleTemporaries, OnlyThoseOfEndedProcessesGoWithTheNextOutput) {
    TempDir dir;
    copy_sample(dir, "CHS16");
    const std::string dead = std::to_string(ended_process()), alive = std::to_string(::getpid());
    const std::vector<std::string> stale = {".out.c.fonlib-" + dead + "-AbC123", ".other.bdf.fonlib-" + dead + "-zzzzzz"};
    const std::vector<std::string> kept = {".out.c.fonlib-" + alive + "-AbC123", ".out.c.fonlib-AbC123",
                                           "out.c.fonlib-" + dead + "-AbC123", ".out.c.fonlib-" + dead + "-AbC1234",
                                           ".out.c.fonlib-" + dead + "x-AbC123"};
    for (const std::string& name : stale) write_file(dir.file(name), "half a file");
    for (const std::string& name : kept) write_file(dir.file(name), "someone's file");
    ASSERT_EQ(::symlink("CHS16.FON", dir.file(".link.fonlib-" + dead + "-AbC123").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file(".dir.fonlib-" + dead + "-AbC123").c_str(), 0755), 0);

    ToolRun run = run_fonlib({"export", "CHS16.FON", "--format", "c", "--zones", "16", "-o", "out.c"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const DirState after = dir_state(dir.path());
    for (const std::string& name : stale) EXPECT_FALSE(after.count(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(after.count(name)) << name;
    EXPECT_TRUE(after.count(".link.fonlib-" + dead + "-AbC123"));
    EXPECT_TRUE(after.count(".dir.fonlib-" + dead + "-AbC123"));
}

}  // namespace
}  // namespace fonedit::fonlib::testing
