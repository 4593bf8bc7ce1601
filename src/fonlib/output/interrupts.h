// Ctrl-C (SIGINT), SIGTERM and SIGHUP while fonlib writes: a temporary file
// that is not yet renamed over its target is removed before the program
// ends, and the writes of an import are held together, so an interrupt
// leaves every target as it was or as the command meant it.
#pragma once

#include <signal.h>

#include <string>

namespace fonedit::fonlib {

// Installs the handlers that remove registered temporary files and then
// end the program by the same signal. Called once, by main.
void remove_temporaries_on_interrupt();

// While it lives, the three signals wait (in the calling thread) until it ends.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

// A temporary file the handlers remove while it is registered. Register
// and forget with interrupts held, so that no handler sees half a name.
class RegisteredTemporary {
public:
    explicit RegisteredTemporary(const std::string& path);
    ~RegisteredTemporary() { forget(); }
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;
    // The file is renamed or removed: no handler may remove it any more.
    void forget();

private:
    int slot_ = -1;
};

}  // namespace fonedit::fonlib
