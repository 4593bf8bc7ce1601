// Running the fonlib binary from tests, and looking at what it left on disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/test_rig.h"

namespace fonedit::fonlib::testing {

using fonedit::testing::TempDir;

struct ToolRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

struct RunLimits {
    long long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, -1 for none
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

// Each file of a directory with its size, modification time and contents.
struct FileState {
    long long size = 0;
    long long mtime_ns = 0;
    std::string bytes;
    bool operator==(const FileState& o) const {
        return size == o.size && mtime_ns == o.mtime_ns && bytes == o.bytes;
    }
};
using DirState = std::map<std::string, FileState>;
DirState dir_state(const std::string& dir);

// Records of a library file that differ between two versions of it.
std::vector<int> changed_records(const std::string& before, const std::string& after, int record_bytes);

}  // namespace fonedit::fonlib::testing
