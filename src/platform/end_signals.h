// SIGTERM, SIGHUP and SIGQUIT end the run as an ending of the program does.
// The handler only records the signal; every wait of the program (keys,
// the mouse, a script being read, the terminal question) notices it and
// throws EndSignal, which the entry point turns into the normal end with
// its restorations. So a signal never stops a record write half way, and
// nothing but the recording runs inside the handler.
#pragma once

#include <csignal>

namespace fonedit {

// Thrown from a wait once an ending signal has come.
struct EndSignal {
    int signal;
};

class EndSignals {
public:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

    // Installs the recording handler; forgets any signal recorded before.
    void catch_them();
    // Puts the previous dispositions back and forgets the signal received.
    void restore();
    bool active() const { return active_; }

    // The first ending signal received since catch_them(), 0 for none.
    static int received();
    // A descriptor that becomes readable when an ending signal comes (the
    // read end of a pipe the handler writes a byte into), so that a wait
    // on other descriptors can end at once; made on the first call.
    static int wake_fd();
    // Throws EndSignal when one has been received.
    static void throw_if_received() {
        if (const int signal = received()) throw EndSignal{signal};
    }

private:
    struct sigaction saved_[3] {};
    bool active_ = false;
};

}  // namespace fonedit
