#include "platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fonedit {

namespace {

volatile std::sig_atomic_t g_received = 0;
int g_wake[2] = {-1, -1};  // the self-pipe: read end, write end

// Async-signal-safe: one store, and one write that never blocks.
void record_signal(int signal) {
    if (g_received == 0) g_received = signal;
    if (g_wake[1] >= 0) {
        const int saved = errno;
        const ssize_t written = ::write(g_wake[1], "", 1);
        (void)written;  // a full pipe is readable already
        errno = saved;
    }
}

// Empties the self-pipe, for a later run in this process.
void drain_wake_pipe() {
    char bytes[64];
    if (g_wake[0] >= 0)
        while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
        }
}

}  // namespace

void EndSignals::catch_them() {
    if (active_) return;  // a second call must not save our own handler
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = record_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns at once with EINTR and looks.
    action.sa_flags = 0;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &saved_[i]);
    active_ = true;
}

void EndSignals::restore() {
    if (!active_) return;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    active_ = false;
    // The run that caught the signal has ended on it; a program that runs
    // later in this process must not end on it again.
    g_received = 0;
    drain_wake_pipe();
}

int EndSignals::received() { return g_received; }

int EndSignals::wake_fd() {
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
    return g_wake[0];
}

}  // namespace fonedit
