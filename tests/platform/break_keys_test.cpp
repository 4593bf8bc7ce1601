/*
 * Raises real SIGINTs to check that BreakKeys sets the signal aside and later puts back the
 * handler that stood before. set_handler and current_handler go straight to sigaction, so the
 * handling seen is the process's own.
 */
#include "platform/break_keys.h"

#include <gtest/gtest.h>

namespace fonedit {
namespace {

volatile std::sig_atomic_t interrupts = 0;
void count_interrupt(int) { interrupts = interrupts + 1; }

void set_handler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

void (*current_handler())(int) {
    struct sigaction action {};
    sigaction(SIGINT, nullptr, &action);
    return action.sa_handler;
}

TEST(BreakKeysTest, InterruptIsIgnoredUntilTheOldHandlingIsRestored) {
    set_handler(count_interrupt);
    interrupts = 0;
    BreakKeys keys;

    keys.ignore();
    keys.ignore();  // a second call must not lose the saved handler
    EXPECT_TRUE(keys.active());
    EXPECT_EQ(current_handler(), SIG_IGN);
    std::raise(SIGINT);
    // Would be 1 had the signal got through, since raise returns only after the handler has run.
    EXPECT_EQ(interrupts, 0);

    keys.restore();
    keys.restore();
    EXPECT_FALSE(keys.active());
    EXPECT_EQ(current_handler(), count_interrupt);
    std::raise(SIGINT);
    EXPECT_EQ(interrupts, 1);
    set_handler(SIG_DFL);
}

}  // namespace
}  // namespace fonedit
