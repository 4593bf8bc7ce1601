// Runs that end early, from wherever in the program: each still gets the
// end-of-program restorations (CHS16.FON read-only again, break handling
// and the signal dispositions back), its own exit status and, where the
// person must know why, a line on standard error.
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <new>

#include <gtest/gtest.h>

#include "support/test_rig.h"

namespace fonedit {
namespace {

using testing::TempDir;
using testing::TestRig;

// A script whose second event never comes: in its place `act` runs.
class EndingScript : public ScriptEventSource {
public:
    explicit EndingScript(std::function<void()> act) : act_(std::move(act)) {}
    bool next(ScriptEvent* event) override {
        if (given_++ > 0) act_();
        *event = ScriptEvent{};
        event->key = keys::kRight;  // a key the font list takes
        return true;
    }

private:
    std::function<void()> act_;
    int given_ = 0;
};

struct EndCase {
    const char* what;
    std::function<void()> act;
    int status;
    std::string said;  // on standard error
};

void (*handler_of(int sig))(int) {
    struct sigaction action {};
    sigaction(sig, nullptr, &action);
    return action.sa_handler;
}

TEST(ProgramEnd, EveryEarlyEndRestoresAndHasItsStatus) {
    const EndCase cases[] = {
        {"allocation failure", [] { throw std::bad_alloc(); }, 1, "fonedit: out of memory\n"},
        {"script turned bad", [] { throw ScriptBroken("keys.fifo: line 2: unknown key name 'x'"); }, 2,
         "fonedit: keys.fifo: line 2: unknown key name 'x'\n"},
        {"SIGTERM", [] { std::raise(SIGTERM); }, 128 + SIGTERM, ""},
        {"SIGHUP", [] { std::raise(SIGHUP); }, 128 + SIGHUP, ""},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write_file("CHS16.FON", std::string(32 * 8178, '\0'));
        TestRig rig(dir.path());
        rig.input.stream_from(std::make_unique<EndingScript>(c.act));
        ::testing::internal::CaptureStderr();
        const int status = rig.probe().run();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(status, c.status);
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("CHS16.FON").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, 0u) << "CHS16.FON read-only again";
        EXPECT_FALSE(rig.break_keys.active());
        EXPECT_EQ(handler_of(SIGTERM), SIG_DFL);
        EXPECT_EQ(handler_of(SIGINT), SIG_DFL);
    }
}

}  // namespace
}  // namespace fonedit
