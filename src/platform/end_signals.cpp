#include "platform/end_signals.h"

namespace fonedit {

namespace {

volatile std::sig_atomic_t g_received = 0;

// Async-signal-safe: one store.
void record_signal(int signal) {
    if (g_received == 0) g_received = signal;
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
}

int EndSignals::received() { return g_received; }

}  // namespace fonedit
