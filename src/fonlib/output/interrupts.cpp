/*
 * Registered paths live in a fixed table, so the signal handler needs no lock and no allocation.
 * RegisteredTemporary fills a free slot and raises its flag, forget lowers the flag, and the
 * handler unlinks whatever is still flagged. InterruptsHeld keeps the handler out between those
 * steps.
 */
#include "fonlib/output/interrupts.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>

namespace fonedit::fonlib {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSlots = 4;

// Written only with the signals held; read by the handler.
char g_paths[kSlots][PATH_MAX];
volatile sig_atomic_t g_in_use[kSlots];

// The signal is blocked while its own handler runs, so the raised one arrives on return and ends
// the program by the default action.
extern "C" void remove_and_end(int signal_number) {
    for (int i = 0; i < kSlots; ++i) {
        if (g_in_use[i]) ::unlink(g_paths[i]);
    }
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

sigset_t interrupt_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

void remove_temporaries_on_interrupt() {
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    action.sa_mask = interrupt_set();
    for (int s : kSignals) {
        struct sigaction old {};
        // A signal ignored by whoever started fonlib (nohup) stays ignored.
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    sigset_t set = interrupt_set();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

RegisteredTemporary::RegisteredTemporary(const std::string& path) {
    // With a path too long or all slots taken, slot_ stays -1: the file goes unregistered and
    // forget does nothing.
    if (path.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        if (g_in_use[i]) continue;
        std::memcpy(g_paths[i], path.c_str(), path.size() + 1);
        g_in_use[i] = 1;
        slot_ = i;
        return;
    }
}

void RegisteredTemporary::forget() {
    if (slot_ >= 0) g_in_use[slot_] = 0;
    slot_ = -1;
}

}  // namespace fonedit::fonlib
