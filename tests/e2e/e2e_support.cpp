/*
 * Runs the editor as a child process, feeds it keys and collects its output, exit status and peak
 * memory. spawn starts the child on two pipes, drain reads them until they close, and reap then
 * waits for the end; reaping first could hang on a child blocked by a full pipe. run_editor does
 * all three in one call with a script file, while LiveRun keeps the child and a FIFO open between
 * calls and leaves draining and reaping to finish. The remaining helpers load screenshots and
 * sample libraries.
 */
#include "e2e/e2e_support.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/png_reader.h"

namespace fonedit::e2e {

int RunResult::bells() const {
    int n = 0;
    for (char c : err) n += c == '\a';
    return n;
}

namespace {

// Serves both pipes from one loop, so the child cannot block on one while the other is being read.
// Each descriptor is closed here at end of file or on a read error.
void drain(int out_fd, int err_fd, RunResult& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    int open_count = 2;
    char buffer[4096];
    while (open_count > 0) {
        // The 30 s count anew at each poll: they limit silence, not the length of the run.
        if (poll(fds, 2, 30000) <= 0) break;
        for (int k = 0; k < 2; ++k) {
            // A closed pipe may report POLLHUP without POLLIN; the read must still happen, as its
            // 0 is what closes this side.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[k].fd);
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop.
                fds[k].fd = -1;
                --open_count;
            } else {
                (k == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
            }
        }
    }
}

}  // namespace

namespace {

// In the child, before exec.
void apply_conditions(const RunConditions& c) {
    // Zero is a real limit here, so only negative values mean none.
    if (c.file_size_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(c.file_size_limit), static_cast<rlim_t>(c.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!c.refuse_read_after_write_open.empty()) {
        setenv("LD_PRELOAD", FONEDIT_OPEN_FAULT_LIBRARY, 1);
        setenv("FONEDIT_REFUSE_READ_AFTER_WRITE_OPEN", c.refuse_read_after_write_open.c_str(), 1);
        // A sanitized build wants its runtime first; the fault library only wraps open().
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    }
    if (c.no_display)
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
    // With the reading end closed first, descriptors 1 and 2 lead to a pipe nobody reads. They
    // replace the result pipes that spawn put there, so this has to run after its dup2 calls.
    if (c.output_reader_gone) {
        int gone[2];
        if (pipe(gone) == 0) {
            close(gone[0]);
            dup2(gone[1], 1);
            dup2(gone[1], 2);
            close(gone[1]);
        }
    }
    // Leaves the inherited terminal. This must precede the open below, since only a session leader
    // without a terminal can gain one.
    if (c.no_terminal || !c.terminal.empty()) setsid();
    if (!c.terminal.empty()) {
        // A session leader without a terminal takes the first it opens.
        const int fd = open(c.terminal.c_str(), O_RDWR);
        // The terminal stays the session's controlling terminal after this descriptor is closed.
        if (fd >= 0) close(fd);
    }
}

// script_path empty: no key script.
std::vector<std::string> editor_argv(const std::vector<std::string>& args, const std::string& script_path) {
    std::vector<std::string> argv{FONEDIT_BINARY};
    bool has_display = false;
    // A prefix test, so "--display=sdl" counts as well as "--display" followed by a value.
    for (const auto& a : args) has_display |= a.rfind("--display", 0) == 0;
    if (!has_display) argv.insert(argv.end(), {"--display", "headless"});
    if (!script_path.empty()) argv.insert(argv.end(), {"--keys", script_path});
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Starts the editor with its output on two pipes, whose reading ends come back.
pid_t spawn(const std::vector<std::string>& argv_strings, const std::string& cwd, const RunConditions& conditions,
            int* out_fd, int* err_fd) {
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(out_pipe[0]);
        close(err_pipe[0]);
        // _exit leaves the exit handlers and stdio buffers copied from the test program alone, so
        // nothing is flushed twice.
        if (chdir(cwd.c_str()) != 0) _exit(127);
        apply_conditions(conditions);
        std::vector<char*> argv;
        // execv takes non-const pointers but does not change the strings.
        for (auto& s : argv_strings) argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held these writing ends, the pipes would never reach end of file and drain
    // would wait for its timeout.
    close(out_pipe[1]);
    close(err_pipe[1]);
    *out_fd = out_pipe[0];
    *err_fd = err_pipe[0];
    return pid;
}

void reap(pid_t pid, RunResult& result) {
    int wstatus = 0;
    rusage usage{};
    wait4(pid, &wstatus, 0, &usage);
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.peak_rss_kb = usage.ru_maxrss;
}

}  // namespace

RunResult run_editor(const std::vector<std::string>& args, const std::string& script, const std::string& cwd,
                     const RunConditions& conditions) {
    // An empty path makes editor_argv leave out --keys.
    const std::string script_path = conditions.keys_from_window ? "" : cwd + "/keys.txt";
    if (!script_path.empty()) write_file(script_path, script);
    int out_fd = -1, err_fd = -1;
    const pid_t pid = spawn(editor_argv(args, script_path), cwd, conditions, &out_fd, &err_fd);
    RunResult result;
    drain(out_fd, err_fd, result);
    reap(pid, result);
    return result;
}

LiveRun::LiveRun(const std::vector<std::string>& args, const std::string& cwd, const RunConditions& conditions) {
    if (conditions.keys_from_window) {
        pid_ = spawn(editor_argv(args, ""), cwd, conditions, &out_fd_, &err_fd_);
        return;
    }
    // A write after the editor has gone must fail, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string fifo = cwd + "/keys.fifo";
    // mkfifo fails on an existing name, so one left by an earlier run in this directory goes
    // first.
    unlink(fifo.c_str());
    if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    pid_ = spawn(editor_argv(args, fifo), cwd, conditions, &out_fd_, &err_fd_);
    // The editor opens its end soon after it starts; one that never does
    // fails the test instead of holding it.
    for (int i = 0; i < 2000 && script_fd_ < 0; ++i) {
        // With O_NONBLOCK the open fails at once while nobody reads the FIFO, and 2000 tries 10 ms
        // apart make about 20 s. O_CLOEXEC keeps a later child from inheriting this end and
        // holding the script open.
        script_fd_ = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (script_fd_ < 0) usleep(10000);
    }
    if (script_fd_ < 0) {
        ADD_FAILURE() << "the editor did not open its script";
        return;
    }
    // Back to blocking writes, so that send waits on a full FIFO instead of failing.
    fcntl(script_fd_, F_SETFL, 0);
}

// Members set to -1 have been given up already, so after finish nothing is left to do here.
LiveRun::~LiveRun() {
    if (script_fd_ >= 0) close(script_fd_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0) close(out_fd_);
    if (err_fd_ >= 0) close(err_fd_);
}

void LiveRun::send(const std::string& lines) {
    std::size_t done = 0;
    while (done < lines.size()) {
        // write may take only part of the text; the next round goes on from done.
        const ssize_t n = write(script_fd_, lines.data() + done, lines.size() - done);
        if (n <= 0) {
            ADD_FAILURE() << "the editor no longer reads its script";
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

bool LiveRun::wait_for_file(const std::string& path) {
    for (int i = 0; i < 2000; ++i) {
        // Only existence counts: a file already there before the keys were sent satisfies this at
        // once.
        if (access(path.c_str(), F_OK) == 0) return true;
        usleep(10000);
    }
    return false;
}

void LiveRun::signal(int sig) { kill(pid_, sig); }

RunResult LiveRun::finish() {
    // Closing the script first lets the editor see its end; drain would otherwise wait on an
    // editor still reading keys.
    if (script_fd_ >= 0) close(script_fd_);
    script_fd_ = -1;
    RunResult result;
    drain(out_fd_, err_fd_, result);
    out_fd_ = err_fd_ = -1;
    reap(pid_, result);
    pid_ = -1;
    return result;
}

Screenshot read_png(const std::string& path) {
    if (::access(path.c_str(), R_OK) != 0) {
        ADD_FAILURE() << "no screenshot " << path;
        // The failure does not stop the caller, which gets a 0 x 0 picture without pixels.
        return Screenshot{};
    }
    std::optional<fonedit::testing::DecodedPng> png = fonedit::testing::read_png_file(path);
    if (!png) {
        ADD_FAILURE() << "bad PNG " << path;
        return Screenshot{};
    }
    Screenshot shot{png->width, png->height, png->indexed, std::move(png->pixels)};
    EXPECT_TRUE(shot.indexed) << path << " is not 8-bit indexed";
    return shot;
}

std::string sample_path(const std::string& name) { return std::string(FONEDIT_SAMPLE_DIR) + "/" + name; }

void copy_sample(const std::string& name, const std::string& dir) {
    const std::string bytes = read_file(sample_path(name));
    // Empty contents count as missing, so no test starts on an empty library.
    if (bytes.empty()) throw std::runtime_error("sample library missing: " + name);
    write_file(dir + "/" + name, bytes);
}

}  // namespace fonedit::e2e
