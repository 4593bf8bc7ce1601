/*
 * Checks MouseDriver, which stands between an InputSource and code that asks for mouse status,
 * limits and release counts. A fake source gives out one queued change per poll and records
 * pointer warps, so a test decides exactly what each status call finds. The driver keeps limits
 * and release counts between calls, and reset clears both.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/input_source.h"

namespace fonedit {
namespace {

// Mouse changes handed out one per poll, and the warps the driver asked for.
class FakeMouseInput : public InputSource {
public:
    struct Change {
        int x, y;
        uint16_t buttons;
    };
    std::deque<Change> changes;
    std::vector<std::pair<int, int>> warps;
    // Lets a test prove that one status call makes one poll.
    int polls = 0;

    // Fixed answers, as the driver tests below work with the mouse part alone.
    bool key_waiting() override { return false; }
    KeyCode read_key() override { return 0; }
    uint8_t shift_flags() override { return 0; }
    void poll_mouse(MouseState& mouse) override {
        ++polls;
        // With nothing queued the state stays as it was, so a test can read the status after
        // set_position without disturbing it.
        if (changes.empty()) return;
        mouse.update(changes.front().x, changes.front().y, changes.front().buttons);
        changes.pop_front();
    }
    void warp_pointer(int x, int y) override { warps.emplace_back(x, y); }
};

constexpr uint16_t kL = MouseState::kLeft, kR = MouseState::kRight, kM = MouseState::kMiddle;

TEST(MouseDriver, ResetTellsWhetherADriverIsThere) {
    FakeMouseInput input;
    MouseDriver with(&input);
    MouseDriver::ResetResult r = with.reset();
    EXPECT_EQ(r.status, 0xFFFF);
    EXPECT_EQ(r.buttons, 0xFFFF);
    // A null source means that no mouse is there: reset reports status 0 and later calls do
    // nothing.
    MouseDriver without(nullptr);
    EXPECT_EQ(without.reset().status, 0);
    without.set_position(10, 10);  // harmless without a driver
    EXPECT_EQ(without.status().buttons, 0);
}

TEST(MouseDriver, StatusPollsOnceAndReportsButtonsAndPosition) {
    FakeMouseInput input;
    // Three changes for three status calls; a call that polled twice would skip one and report the
    // wrong buttons.
    input.changes = {{343, 168, kL}, {100, 50, kL | kR}, {0, 0, kM}};
    MouseDriver driver(&input);
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(input.polls, 1);
    EXPECT_EQ(s.buttons, kL);
    EXPECT_EQ(s.x, 343);
    EXPECT_EQ(s.y, 168);
    EXPECT_EQ(driver.status().buttons, kL | kR);
    EXPECT_EQ(driver.status().buttons, kM);
}

TEST(MouseDriver, ReleasesAreCountedPerButtonUntilAsked) {
    FakeMouseInput input;
    // Left is lifted at the second change and again at the fourth, where right stays down. Right
    // is lifted at the fifth. The middle button's release at the sixth is not counted.
    input.changes = {{0, 0, kL}, {0, 0, 0}, {0, 0, kL | kR}, {0, 0, kR}, {0, 0, kM}, {0, 0, 0}};
    MouseDriver driver(&input);
    for (int i = 0; i < 6; ++i) driver.status();
    EXPECT_EQ(driver.release_count(0), 2);  // left lifted alone, then out of both
    EXPECT_EQ(driver.release_count(1), 1);  // right lifted when the middle took over
    EXPECT_EQ(driver.release_count(0), 0);  // asked: counted afresh
    EXPECT_EQ(driver.release_count(2), 0);  // only left and right are counted
    EXPECT_EQ(driver.release_count(-1), 0);
}

TEST(MouseDriver, PositionIsReportedClampedToTheLimits) {
    FakeMouseInput input;
    // The 16x16 grid: x 256 to 508, y 65 to 318; limits may come reversed.
    input.changes = {{100, 400, 0}, {600, 10, 0}, {343, 168, 0}};
    MouseDriver driver(&input);
    // The larger limit comes first here, and the driver has to put the pair in order. With x from
    // 256 to 508, a position of 100 is reported as 256 and 600 as 508.
    driver.set_x_limits(508, 256);
    driver.set_y_limits(65, 318);
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(s.x, 256);
    EXPECT_EQ(s.y, 318);
    s = driver.status();
    EXPECT_EQ(s.x, 508);
    EXPECT_EQ(s.y, 65);
    s = driver.status();
    EXPECT_EQ(s.x, 343);
    EXPECT_EQ(s.y, 168);
}

TEST(MouseDriver, SetPositionWarpsTheStateAndThePointer) {
    FakeMouseInput input;
    MouseDriver driver(&input);
    driver.set_x_limits(256, 508);
    driver.set_y_limits(65, 318);
    driver.set_position(257, 66);
    driver.set_position(0, 479);  // outside the limits: kept inside them
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(s.x, 256);
    EXPECT_EQ(s.y, 318);
    ASSERT_EQ(input.warps.size(), 2u);
    EXPECT_EQ(input.warps[0], std::make_pair(257, 66));
    // The source gets the position after clamping, so the real pointer and the reported one agree:
    // 0, 479 becomes 256, 318.
    EXPECT_EQ(input.warps[1], std::make_pair(256, 318));
}

TEST(MouseDriver, ResetGivesTheWholeScreenBackAndForgetsReleases) {
    FakeMouseInput input;
    // The first two changes make a left click before the reset. The third is left for after it, in
    // the far corner, which the old limits would have cut to 508, 318.
    input.changes = {{0, 0, kL}, {0, 0, 0}, {639, 479, 0}};
    MouseDriver driver(&input);
    driver.set_x_limits(256, 508);
    driver.set_y_limits(65, 318);
    driver.status();
    driver.status();
    driver.reset();
    EXPECT_EQ(driver.release_count(0), 0);
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(s.x, 639);
    EXPECT_EQ(s.y, 479);
}

}  // namespace
}  // namespace fonedit
