#include "platform/break_keys.h"

namespace fonedit {

void BreakKeys::ignore() {
    if (active_) return;  // a second call must not save our own SIG_IGN
    struct sigaction ignore_action {};
    ignore_action.sa_handler = SIG_IGN;
    sigemptyset(&ignore_action.sa_mask);
    if (sigaction(SIGINT, &ignore_action, &saved_) == 0) active_ = true;
}

void BreakKeys::restore() {
    if (!active_) return;
    sigaction(SIGINT, &saved_, nullptr);
    active_ = false;
}

}  // namespace fonedit
