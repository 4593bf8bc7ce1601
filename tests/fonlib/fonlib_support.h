// Running the fonlib binary from tests, and looking at what it left on disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "format/mono_bitmap.h"
#include "support/files.h"

namespace fonedit::fonlib::testing {

using fonedit::testing::TempDir;

struct ToolRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

struct RunLimits {
    RunLimits() = default;
    explicit RunLimits(long long file_size, std::vector<std::string> environment = {})
        : file_size_limit(file_size), env(std::move(environment)) {}
    long long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, -1 for none
    std::vector<std::string> env;    // "NAME=value" set for the program
};

// Runs `program` with `args` in `cwd`, standard input empty.
ToolRun run_tool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                 const RunLimits& limits = {});
ToolRun run_fonlib(const std::vector<std::string>& args, const std::string& cwd, const RunLimits& limits = {});
// True when `program` can be found on PATH.
bool have_tool(const std::string& program);

std::string sample(const std::string& kind);  // path of build/sample-fonts/KIND.FON
using fonedit::testing::read_file;
using fonedit::testing::write_file;
// Copies a sample library into the directory under its own name.
std::string copy_sample(const TempDir& dir, const std::string& kind);

// Each file of a directory (hidden ones too) with its type, size,
// modification time and contents; of a file over 64 MiB only the first and
// last MiB.
struct FileState {
    unsigned type = 0;  // S_IFREG, S_IFLNK, ... as lstat tells
    long long size = 0;
    long long mtime_ns = 0;
    std::string bytes;  // a link: where it points
    bool operator==(const FileState& o) const {
        return type == o.type && size == o.size && mtime_ns == o.mtime_ns && bytes == o.bytes;
    }
};
using DirState = std::map<std::string, FileState>;
DirState dir_state(const std::string& dir);

// The temporary files fonlib left in a directory (".NAME.fonlib-XXXXXX").
std::vector<std::string> temporaries_in(const std::string& dir);

// A file of `size` bytes that takes no room on disk.
void make_sparse(const std::string& path, long long size);

// Compiles the C sources as C99, C11 and C2x and as C++11 and C++17 with
// every warning an error, runs the C99 and C++11 programs and returns what
// the C one printed (the C++ one must print the same); failures are test
// failures.
std::string compile_and_run(const TempDir& dir, const std::vector<std::string>& sources);

// The dots of a glyph as rows of '#' and '.', a line each.
std::string dots_text(const MonoBitmap& dots);

// A 16x16 GB2312 BDF font (GL codes: 0x7821 for 88-01), each glyph one
// row of four hex digits ("F00F") repeated from top to bottom.
struct RowGlyph {
    long code;
    std::string row;
};
std::string gb2312_font_of_rows(const std::vector<RowGlyph>& glyphs);

// Records of a library file that differ between two versions of it.
std::vector<int> changed_records(const std::string& before, const std::string& after, int record_bytes);

}  // namespace fonedit::fonlib::testing
