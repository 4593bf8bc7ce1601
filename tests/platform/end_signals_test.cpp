/*
 * Checks that a caught signal breaks input waits with an EndSignal exception and that restore()
 * brings back default handling. The signal is kept in process-wide state: the first one stays
 * until catch_them() starts a new run.
 */
#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include "platform/headless/key_script.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace fonedit {
namespace {

// A null new action makes sigaction a pure query, so asking changes nothing.
void (*handler_of(int sig))(int) {
    struct sigaction action {};
    sigaction(sig, nullptr, &action);
    return action.sa_handler;
}

// Every wait notices a recorded signal: key reads, key tests, mouse polls.
TEST(EndSignalsTest, ARecordedSignalEndsEveryWaitUntilTheOldHandlingIsBack) {
    ScriptInput input(nullptr);
    input.append_script("key a\nkey b\nmouse 1 1 none\n");
    Keyboard keyboard(input);
    MouseDriver mouse(&input);
    EndSignals signals;
    signals.catch_them();
    signals.catch_them();  // a second call must not save our own handler
    EXPECT_EQ(EndSignals::received(), 0);
    EXPECT_EQ(keyboard.read_key(), 0x1E61);

    std::raise(SIGHUP);
    std::raise(SIGTERM);
    EXPECT_EQ(EndSignals::received(), SIGHUP) << "the first one counts";
    // Two rounds, because throwing must not use up the recorded signal.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(keyboard.read_key(), EndSignal);
        EXPECT_THROW(keyboard.key_waiting(), EndSignal);
        EXPECT_THROW(mouse.status(), EndSignal);
    }
    signals.restore();
    EXPECT_EQ(handler_of(SIGTERM), SIG_DFL);
    EXPECT_EQ(handler_of(SIGHUP), SIG_DFL);
    EXPECT_EQ(handler_of(SIGQUIT), SIG_DFL);

    signals.catch_them();
    EXPECT_EQ(EndSignals::received(), 0) << "a new run forgets the last one";
    // The reads that threw took no event from the script, so key b is still next.
    EXPECT_EQ(keyboard.read_key(), 0x3062);
    signals.restore();
}

}  // namespace
}  // namespace fonedit
