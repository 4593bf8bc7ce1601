// Running the real editor headless on a key script and reading back what
// it left: exit status, output, screenshots and font files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/dot_picture.h"
#include "support/files.h"

namespace fonedit::e2e {

struct RunResult {
    int status = -1;    // exit status, or 128 + the signal that ended it
    std::string out;    // standard output
    std::string err;    // standard error
    long peak_rss_kb = 0;  // the most memory the run held at once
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
    // No controlling terminal (a session of its own), as under a service
    // manager or a CI runner.
    bool no_terminal = false;
    // The slave side of a pseudo-terminal to be the run's controlling
    // terminal (standard output and error stay the pipes of the result).
    std::string terminal;
    // No --keys: the keys are the window's (with --display sdl).
    bool keys_from_window = false;
    // No desktop to reach: DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR unset.
    bool no_display = false;
    // Standard output and error are pipes whose reader has gone, as for a
    // program whose output went to `head` or a closed terminal: every
    // write there fails (the result's out and err stay empty).
    bool output_reader_gone = false;
};

// Runs the editor with these arguments (headless is added unless given)
// in `cwd`, with the key script text written to a file beside it.
RunResult run_editor(const std::vector<std::string>& args, const std::string& script, const std::string& cwd,
                     const RunConditions& conditions = {});

// The editor running on a FIFO as its key script, fed a few lines at a
// time, so that a test can act while it waits: send a signal, look at its
// files. With keys_from_window, no script: the keys are the window's. The
// editor is ended and reaped with the object if still running.
class LiveRun {
public:
    LiveRun(const std::vector<std::string>& args, const std::string& cwd, const RunConditions& conditions = {});
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    void send(const std::string& lines);
    // Waits up to 20 s for the file to appear (a shot line carried out:
    // screenshots appear whole). false if it did not.
    bool wait_for_file(const std::string& path);
    void signal(int sig);
    pid_t pid() const { return pid_; }
    // Closes the script, waits for the end and collects the output.
    RunResult finish();

private:
    pid_t pid_ = -1;
    int script_fd_ = -1;
    int out_fd_ = -1, err_fd_ = -1;
};

struct Screenshot {
    int width = 0, height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;  // palette indices
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an 8-bit indexed PNG; fails the test when it is not one.
Screenshot read_png(const std::string& path);

using fonedit::testing::DotPicture;
using fonedit::testing::picture_from_record;
using fonedit::testing::read_file;
using fonedit::testing::record_from_picture;
using fonedit::testing::write_file;
// A copy of the sample library `name` (e.g. "CHS16.FON") into dir.
void copy_sample(const std::string& name, const std::string& dir);
std::string sample_path(const std::string& name);

}  // namespace fonedit::e2e
