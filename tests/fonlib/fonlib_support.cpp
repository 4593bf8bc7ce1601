/*
 * Runs fonlib and other programs as child processes for the tests and helps the tests prepare and
 * compare files. A run forks, sends the child's output to files in a temporary directory of its
 * own, waits, and returns the exit status with both texts. compile_and_run builds on this to
 * compile generated C as C and as C++ and to compare what the two programs print. Other helpers
 * record the state of a directory, make input files and write a bitmap as text, so that tests can
 * compare plain values.
 */
#include "fonlib/fonlib_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fonedit::fonlib::testing {

namespace {

// In the child, before exec: where its output goes and what it may write.
[[noreturn]] void exec_child(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                             const std::string& out_path, const std::string& err_path, const RunLimits& limits) {
    // Reading from /dev/null gives the child an end of file instead of a wait for the terminal.
    // The output files are opened before the change of directory, so their paths are still taken
    // from the parent's.
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit ends the forked copy without running the test program's exit handlers or flushing its
    // buffers a second time. 126 means the set-up failed, 127 that the program could not be
    // started.
    if (in < 0 || out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // putenv keeps the pointer it is given, so the strings must live until exec. Only the child's
    // environment changes.
    for (const std::string& setting : limits.env) ::putenv(const_cast<char*>(setting.c_str()));
    // A negative limit means none. Both the ignored signal and the limit survive exec. The limit
    // also holds for the files that capture output and errors.
    if (limits.file_size_limit >= 0) {
        // A write past the limit then fails with EFBIG instead of killing the process.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl {static_cast<rlim_t>(limits.file_size_limit), static_cast<rlim_t>(limits.file_size_limit)};
        ::setrlimit(RLIMIT_FSIZE, &rl);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ToolRun run_tool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                 const RunLimits& limits) {
    // The captured output has its own directory, so it does not turn up among the files in cwd
    // that a test may be looking at.
    TempDir capture;
    const std::string out_path = capture.file("out"), err_path = capture.file("err");
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) exec_child(program, args, cwd, out_path, err_path, limits);
    int status = 0;
    // waitpid also returns early when a signal interrupts it, so the wait is repeated.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    ToolRun run;
    // Death by a signal is reported as a shell does it: signal 9 gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    return run;
}

ToolRun run_fonlib(const std::vector<std::string>& args, const std::string& cwd, const RunLimits& limits) {
    return run_tool(FONLIB_BINARY, args, cwd, limits);
}

// Searches PATH without running anything. With PATH unset no tool is found, and the tests that
// need one are skipped.
bool have_tool(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string sample(const std::string& kind) { return std::string(FONEDIT_SAMPLE_DIR) + "/" + kind + ".FON"; }

// Gives a test a file it can change while the sample stays as it is.
std::string copy_sample(const TempDir& dir, const std::string& kind) {
    const std::string path = dir.file(kind + ".FON");
    write_file(path, read_file(sample(kind)));
    return path;
}

// A directory that cannot be opened gives an empty state, the same as an empty directory.
DirState dir_state(const std::string& dir) {
    constexpr long long kWholeUpTo = 64ll << 20, kSample = 1 << 20;
    DirState state;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return state;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        // lstat describes a link itself, not its target. An entry that is gone by now is left out.
        if (::lstat(path.c_str(), &st) != 0) continue;
        FileState f;
        f.type = st.st_mode & S_IFMT;
        f.size = st.st_size;
        f.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        if (S_ISREG(st.st_mode) && st.st_size <= kWholeUpTo) f.bytes = read_file(path);
        // Of a file above 64 MiB only the first and last 1 MiB are kept, so a change in between
        // shows only in its size or time.
        if (S_ISREG(st.st_mode) && st.st_size > kWholeUpTo) {
            std::ifstream in(path, std::ios::binary);
            std::string head(kSample, '\0'), tail(kSample, '\0');
            in.read(head.data(), kSample);
            in.seekg(st.st_size - kSample);
            in.read(tail.data(), kSample);
            f.bytes = head + tail;
        }
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink adds no terminating zero, so the length it returns must be used.
            ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            if (n > 0) f.bytes.assign(target, static_cast<size_t>(n));
        }
        state[name] = f;
    }
    ::closedir(d);
    return state;
}

std::vector<std::string> temporaries_in(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Both a leading dot and ".fonlib-" are needed: ".a.fonlib-1" counts, "a.fonlib-1" does
        // not.
        if (name[0] == '.' && name.find(".fonlib-") != std::string::npos) names.push_back(name);
    }
    ::closedir(d);
    return names;
}

std::string gb2312_font_of_rows(const std::vector<RowGlyph>& glyphs) {
    std::string font = "STARTFONT 2.1\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 2\n"
                       "CHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\nENDPROPERTIES\nCHARS " +
                       std::to_string(glyphs.size()) + "\n";
    for (const RowGlyph& g : glyphs) {
        font += "STARTCHAR g" + std::to_string(g.code) + "\nENCODING " + std::to_string(g.code) +
                "\nDWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n";
        // One row serves for all 16 lines of a glyph, so it must be the four hex digits of 16
        // dots.
        for (int y = 0; y < 16; ++y) font += g.row + "\n";
        font += "ENDCHAR\n";
    }
    return font + "ENDFONT\n";
}

void make_sparse(const std::string& path, long long size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ftruncate sets the length without writing data, so a huge file takes hardly any disk where
    // the file system supports holes.
    if (fd < 0 || ::ftruncate(fd, size) != 0) throw std::runtime_error("cannot make " + path);
    ::close(fd);
}

// Past the end of a text a piece is empty, so added and removed records count as changed: with
// records of 32 bytes, 64 bytes against the same 64 plus 32 more gives record 2. record_bytes must
// be above 0, or the loop would not advance.
std::vector<int> changed_records(const std::string& before, const std::string& after, int record_bytes) {
    std::vector<int> records;
    const size_t n = std::max(before.size(), after.size());
    const size_t size = static_cast<size_t>(record_bytes);
    auto piece = [size](const std::string& s, size_t offset) {
        return offset < s.size() ? s.substr(offset, size) : std::string();
    };
    for (size_t offset = 0; offset < n; offset += size) {
        if (piece(before, offset) != piece(after, offset)) {
            records.push_back(static_cast<int>(offset / size));
        }
    }
    return records;
}

namespace {
// The standards generated C is compiled under, each with every warning an error.
const char* const kCStandards[] = {"-std=c99", "-std=c11", "-std=c2x"};
const char* const kCxxStandards[] = {"-std=c++11", "-std=c++17"};
}  // namespace

// Each standard must compile, but only the first of C and of C++ is run; the other builds
// overwrite one another. A failed check does not stop the function, which returns what the C
// program printed.
std::string compile_and_run(const TempDir& dir, const std::vector<std::string>& sources) {
    auto compile = [&](const std::string& compiler, std::vector<std::string> args, const std::string& program) {
        for (const char* a : {"-Wall", "-Wextra", "-pedantic", "-Werror", "-o"}) args.push_back(a);
        args.push_back(program);
        args.insert(args.end(), sources.begin(), sources.end());
        ToolRun run = run_tool(compiler, args, dir.path());
        EXPECT_EQ(run.status, 0) << compiler << " " << args.front() << ": " << run.err;
    };
    for (const char* standard : kCStandards) compile("gcc", {standard}, standard == kCStandards[0] ? "c.out" : "other.out");
    for (const char* standard : kCxxStandards) {
        // -x applies to the files named after it, so it has to come before the sources.
        compile("g++", {"-x", "c++", standard}, standard == kCxxStandards[0] ? "cxx.out" : "other.out");
    }
    ToolRun in_c = run_tool(dir.file("c.out"), {}, dir.path());
    ToolRun in_cxx = run_tool(dir.file("cxx.out"), {}, dir.path());
    EXPECT_EQ(in_c.status, 0);
    EXPECT_TRUE(in_c.out == in_cxx.out);
    return in_c.out;
}

// This format, '#' for ink, '.' for none and a line break after each row, is the one the generated
// test programs print.
std::string dots_text(const MonoBitmap& dots) {
    std::string s;
    for (int y = 0; y < dots.height; ++y) {
        for (int x = 0; x < dots.width; ++x) s += dots.get(x, y) ? '#' : '.';
        s += "\n";
    }
    return s;
}

}  // namespace fonedit::fonlib::testing
