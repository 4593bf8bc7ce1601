// Running the real editor headless on a key script and reading back what
// it left: exit status, output, screenshots and font files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"

namespace fonedit::e2e {

struct RunResult {
    int status = -1;
    std::string out;   // standard output
    std::string err;   // standard error
    int bells() const;  // BEL bytes on standard error
};

// Conditions of the machine for one run, to make file operations fail.
struct RunConditions {
    // Largest file the run may write (RLIMIT_FSIZE); writes past it come
    // back short. Negative: no limit.
    long file_size_limit = -1;
    // A font file name (case ignored) whose openings for reading fail with
    // EACCES once it has been opened for writing: the font list's check
    // passes, the editor's opening that follows fails.
    std::string refuse_read_after_write_open;
};

// Runs the editor with these arguments (headless is added unless given)
// in `cwd`, with the key script text written to a file beside it.
RunResult run_editor(const std::vector<std::string>& args, const std::string& script, const std::string& cwd,
                     const RunConditions& conditions = {});

struct Screenshot {
    int width = 0, height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;  // palette indices
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an 8-bit indexed PNG; fails the test when it is not one.
Screenshot read_png(const std::string& path);

using fonedit::testing::read_file;
using fonedit::testing::write_file;
// A copy of the sample library `name` (e.g. "CHS16.FON") into dir.
void copy_sample(const std::string& name, const std::string& dir);
std::string sample_path(const std::string& name);

}  // namespace fonedit::e2e
