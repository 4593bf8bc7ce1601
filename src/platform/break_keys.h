// Ctrl-C and Ctrl-Break made harmless: SIGINT is ignored while the program
// runs; restore() puts the previous disposition back.
#pragma once

#include <csignal>

namespace fonedit {

class BreakKeys {
public:
    void ignore();
    void restore();
    bool active() const { return active_; }

private:
    struct sigaction saved_ {};
    bool active_ = false;
};

}  // namespace fonedit
