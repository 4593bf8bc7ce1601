// The window backend: key translation and picture placement everywhere;
// the real window where a display can be had (under xvfb-run in CTest).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <csignal>

#include <cstdlib>
#include <string>

#include "platform/display_surface.h"
#include "platform/end_signals.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_video.h"

namespace fonedit {
namespace {

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = sym;
    k.mod = mod;
    return k;
}

struct KeyCase {
    const char* what;
    SDL_Keysym key;
    KeyCode code;
};

TEST(SdlKeymap, KeysGiveTheirBiosCodes) {
    const KeyCase cases[] = {
        {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 0x011B},
        {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), 0x1C0D},
        {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), 0x1C0D},
        {"Space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), 0x3920},
        {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 0x0E08},
        {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), 0x0F09},
        {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), 0x4800},
        {"Shift+Up keeps the code", keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), 0x4800},
        {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), 0x5000},
        {"Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), 0x4B00},
        {"Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), 0x4D00},
        {"Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME), 0x4700},
        {"End", keysym(SDL_SCANCODE_END, SDLK_END), 0x4F00},
        {"PgUp", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), 0x4900},
        {"PgDn", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), 0x5100},
        {"Ins", keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), 0x5200},
        {"Del", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), 0x5300},
        {"Ctrl-PgUp", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), 0x8400},
        {"Ctrl-PgDn", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_RCTRL), 0x7600},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), 0x3B00},
        {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), 0x4400},
        {"Shift-F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), 0x5400},
        {"Shift-F9", keysym(SDL_SCANCODE_F9, SDLK_F9, KMOD_RSHIFT), 0x5C00},
        {"Shift-F10", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT), 0x5D00},
        {"NumLock keypad 8", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), 0x4838},
        {"NumLock keypad 4", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), 0x4B34},
        {"NumLock keypad 6", keysym(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM), 0x4D36},
        {"NumLock keypad 2", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM), 0x5032},
        {"NumLock keypad 5", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), 0x4C35},
        {"keypad 8 without NumLock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), 0x4800},
        {"keypad 3 without NumLock", keysym(SDL_SCANCODE_KP_3, SDLK_KP_3), 0x5100},
        {"y", keysym(SDL_SCANCODE_Y, SDLK_y), 0x1579},
        {"Shift y", keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT), 0x1559},
        {"CapsLock y", keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS), 0x1559},
        {"CapsLock Shift y", keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS | KMOD_RSHIFT), 0x1579},
        {"n", keysym(SDL_SCANCODE_N, SDLK_n), 0x316E},
        {"1", keysym(SDL_SCANCODE_1, SDLK_1), 0x0231},
        {"0", keysym(SDL_SCANCODE_0, SDLK_0), 0x0B30},
        {"-", keysym(SDL_SCANCODE_MINUS, SDLK_MINUS), 0x0C2D},
        {"Shift 1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), 0x0221},
        {"Shift /", keysym(SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT), 0x353F},
        {"Ctrl-C", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), 0x2E03},
        {"Ctrl-Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL), 0x2C1A},
        {"Ctrl-Shift-Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT), 0x2C1A},
        {"Ctrl-Y", keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_LCTRL), 0x1519},
        {"Ctrl-G", keysym(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL), 0x2207},
        {"Ctrl-T", keysym(SDL_SCANCODE_T, SDLK_t, KMOD_LCTRL), 0x1414},
        {"Alt-X", keysym(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), 0x2D00},
        {"Ctrl-Break", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), 0xFFFF},
    };
    for (const KeyCase& c : cases) {
        std::optional<KeyCode> code = bios_key_code(c.key);
        ASSERT_TRUE(code.has_value()) << c.what;
        EXPECT_EQ(*code, c.code) << c.what << std::hex << " got 0x" << *code;
    }
}

TEST(SdlKeymap, KeysThatTypeNothingGiveNoCode) {
    EXPECT_FALSE(bios_key_code(keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)));
    EXPECT_FALSE(bios_key_code(keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE)));
    // A layout's own letter (here a Hanzi from the desktop's input method)
    // comes as text input, not as a key.
    EXPECT_FALSE(bios_key_code(keysym(SDL_SCANCODE_UNKNOWN, 0x554A)));
}

TEST(SdlKeymap, ShiftFlagsKeepLeftAndRightApart) {
    EXPECT_EQ(bios_shift_flags(KMOD_RSHIFT) & 3, keys::kRightShift);
    EXPECT_EQ(bios_shift_flags(KMOD_LSHIFT) & 3, keys::kLeftShift);
    EXPECT_EQ(bios_shift_flags(KMOD_LSHIFT | KMOD_RSHIFT | KMOD_NUM) & 3, 3);
    EXPECT_EQ(bios_shift_flags(KMOD_NUM | KMOD_LCTRL) & 3, 0);
}

TEST(SdlPicture, WholeMultiplesCentredAndFractionsOnlyWhenSmaller) {
    struct Case {
        int w, h;
        PictureRect r;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}}, {1300, 1000, {10, 20, 1280, 960}},
        {1900, 960, {310, 0, 1280, 960}},  {1000, 480, {180, 0, 640, 480}}, {320, 480, {0, 120, 320, 240}},
        {640, 240, {160, 0, 320, 240}},    {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PictureRect r = fit_picture(c.w, c.h);
        EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
    }
    EXPECT_EQ(scale_to_fit(1920, 1080), 2);
    EXPECT_EQ(scale_to_fit(2560, 1440), 3);
    EXPECT_EQ(scale_to_fit(1280, 1024), 2);
    EXPECT_EQ(scale_to_fit(800, 400), 1);
}

TEST(SdlVideoDriver, InvisibleDriversDoNotCount) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    std::string keep = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlVideo video;
    EXPECT_FALSE(video.open());
    EXPECT_FALSE(video.is_open());
    if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

// An environment variable set for one test and put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Where the sound driver finds no device (or no server), its library's
// complaints must not reach standard error: the bell only goes unheard.
TEST(SdlVideoBell, WithoutASoundDeviceTheFirstBellPrintsNothing) {
    for (const char* driver : {"alsa", "pulseaudio", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        const ScopedEnv env("SDL_AUDIODRIVER", driver);
        SdlVideo video;
        ::testing::internal::CaptureStderr();
        video.bell();
        video.bell();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software renderer can read back what it showed.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (!video.open()) GTEST_SKIP() << "no display for a window here (" << SDL_GetError() << ")";
    }

    SDL_Event key_event(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = video.window_id();
        e.key.state = SDL_PRESSED;
        e.key.keysym = keysym(scancode, sym, mod);
        return e;
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void push_text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = video.window_id();
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        push(e);
    }
    void push_window_event(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = video.window_id();
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }
    void push_motion(int x, int y) {
        int wx = 0, wy = 0;
        video.screen_to_window(x, y, &wx, &wy);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = video.window_id();
        e.motion.x = wx;
        e.motion.y = wy;
        push(e);
    }
    void push_button(int x, int y, uint8_t button, bool down) {
        int wx = 0, wy = 0;
        video.screen_to_window(x, y, &wx, &wy);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = video.window_id();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = wx;
        e.button.y = wy;
        push(e);
    }
    // Keys that arrive from now on (the window's own start-up events drained).
    void settle() {
        while (input.key_waiting()) input.read_key();
    }

    DisplaySurface surface;
    SdlVideo video;
    int bells = 0;
    SdlInput input{video, surface, [this] { ++bells; }};
};

TEST_F(SdlWindowTest, PresentsTheSurfaceOncePerChange) {
    surface.clear_screen();
    surface.plot_pixel(0, 0, 14);
    surface.plot_pixel(639, 479, 9);
    surface.plot_pixel(320, 240, 4);
    video.present(surface);
    const uint64_t frames = video.frames_presented();
    video.present(surface);
    video.present(surface);
    EXPECT_EQ(video.frames_presented(), frames);

    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(video.renderer(), &out_w, &out_h);
    PictureRect r = fit_picture(out_w, out_h);
    const int scale = r.w / 640;
    ASSERT_GE(scale, 1);
    auto shown = [&](int x, int y) {
        SDL_Rect at{r.x + x * scale + scale / 2, r.y + y * scale + scale / 2, 1, 1};
        uint32_t argb = 0;
        EXPECT_EQ(SDL_RenderReadPixels(video.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
        return argb & 0xFFFFFF;
    };
    auto rgb = [](int index) {
        const Rgb& c = kVgaPalette[index];
        return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    };
    EXPECT_EQ(shown(0, 0), rgb(14));
    EXPECT_EQ(shown(639, 479), rgb(9));
    EXPECT_EQ(shown(320, 240), rgb(4));
    EXPECT_EQ(shown(1, 0), rgb(0));

    surface.plot_pixel(1, 0, 15);
    video.present(surface);
    EXPECT_EQ(video.frames_presented(), frames + 1);
    EXPECT_EQ(shown(1, 0), rgb(15));
    video.bell();  // without a sound device it is silent, never an error
}

TEST_F(SdlWindowTest, KeyEventsArriveAsBiosKeysWithTheirShiftFlags) {
    settle();
    push(key_event(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT));
    push(key_event(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM));
    push(key_event(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT));
    push(key_event(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL));
    push(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT));  // a modifier alone: no key
    push(key_event(SDL_SCANCODE_Y, SDLK_y));
    EXPECT_TRUE(input.key_waiting());
    EXPECT_EQ(input.read_key(), keys::kRight);
    EXPECT_EQ(input.shift_flags() & 3, keys::kLeftShift);
    EXPECT_EQ(input.read_key(), keys::kKeypad8);
    EXPECT_EQ(input.shift_flags() & 3, 0);
    EXPECT_EQ(input.read_key(), keys::kShiftF1);
    EXPECT_EQ(input.shift_flags() & 3, keys::kRightShift);
    EXPECT_EQ(input.read_key(), 0x2E03);
    EXPECT_EQ(input.read_key(), 0x1579);
    EXPECT_FALSE(input.key_waiting());
}

TEST_F(SdlWindowTest, TextInputAddsOnlyWhatLiesBeyondAscii) {
    settle();
    push(key_event(SDL_SCANCODE_A, SDLK_a));
    push_text("a");             // the same key as text: not twice
    push_text("啊");            // GB2312 B0A1
    push_text("\xF0\x9F\x98\x80");  // no GB2312 form: a beep
    push_text("中x");           // D6D0, then x (already a key event)
    EXPECT_EQ(input.read_key(), 0x1E61);
    EXPECT_EQ(input.read_key(), 0x00B0);
    EXPECT_EQ(input.read_key(), 0x00A1);
    EXPECT_EQ(input.read_key(), 0x00D6);
    EXPECT_EQ(input.read_key(), 0x00D0);
    EXPECT_FALSE(input.key_waiting());
    EXPECT_EQ(bells, 1);
}

TEST_F(SdlWindowTest, ClosingTheWindowDeliversOneEsc) {
    settle();
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);  // what closing the last window also posts
    EXPECT_EQ(input.read_key(), keys::kEsc);
    EXPECT_FALSE(input.key_waiting());
    push(quit);  // a quit of its own asks too
    EXPECT_EQ(input.read_key(), keys::kEsc);
}

TEST_F(SdlWindowTest, MouseEventsReachTheDriverInScreenPixels) {
    MouseDriver driver(&input);
    EXPECT_EQ(driver.reset().status, 0xFFFF);
    driver.status();  // the window's own start-up events
    push_motion(343, 168);
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(s.x, 343);
    EXPECT_EQ(s.y, 168);
    EXPECT_EQ(s.buttons, 0);
    // A quick click between two polls is still a press, then a release.
    push_button(344, 168, SDL_BUTTON_LEFT, true);
    push_button(344, 168, SDL_BUTTON_LEFT, false);
    push_button(344, 168, SDL_BUTTON_MIDDLE, true);
    EXPECT_EQ(driver.status().buttons, MouseState::kLeft);
    EXPECT_EQ(driver.release_count(0), 0);
    EXPECT_EQ(driver.status().buttons, 0);
    EXPECT_EQ(driver.release_count(0), 1);
    EXPECT_EQ(driver.status().buttons, MouseState::kMiddle);
}

TEST_F(SdlWindowTest, SetPositionIsNotUndoneByOlderPointerMoves) {
    MouseDriver driver(&input);
    driver.reset();
    driver.status();
    push_motion(10, 10);
    SDL_PumpEvents();
    driver.set_position(257, 66);
    MouseDriver::Status s = driver.status();
    EXPECT_EQ(s.x, 257);
    EXPECT_EQ(s.y, 66);
}

TEST_F(SdlWindowTest, PointerPositionMapsBothWays) {
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {343, 168}, {1, 478}}) {
        int wx = 0, wy = 0, bx = 0, by = 0;
        video.screen_to_window(x, y, &wx, &wy);
        video.window_to_screen(wx, wy, &bx, &by);
        EXPECT_EQ(bx, x);
        EXPECT_EQ(by, y);
    }
    int x = 0, y = 0;
    video.window_to_screen(-50, -50, &x, &y);  // beside the picture: outside the screen, clamped by the driver
    EXPECT_LT(x, 0);
    EXPECT_LT(y, 0);
}


// The editor's wait for a key, as its loop runs it: test for a key, then
// poll the mouse, until a key is there.
int idle_passes(SdlInput& input, MouseState& mouse, Uint32 milliseconds) {
    int passes = 0;
    for (const Uint32 end = SDL_GetTicks() + milliseconds; SDL_GetTicks() < end; ++passes) {
        if (input.key_waiting()) break;
        input.poll_mouse(mouse);
    }
    return passes;
}

TEST_F(SdlWindowTest, IdleWaitSleepsAndShowsNothingNew) {
    settle();
    MouseState mouse;
    idle_passes(input, mouse, 50);  // the first frame, if any, goes out here
    const uint64_t frames = video.frames_presented();
    // A busy loop makes tens of thousands of passes in 300 ms; a wait that
    // sleeps between polls makes a few dozen at most.
    EXPECT_LT(idle_passes(input, mouse, 300), 100);
    EXPECT_EQ(video.frames_presented(), frames);
}

// The ending signals caught while the object lives, and SIGTERM raised
// 50 ms after it was made: the wait begun meanwhile, with no key to come,
// gets it from a timer, as it would from another program.
class SigtermSoon {
public:
    SigtermSoon() {
        signals_.catch_them();
        struct sigaction alarm_to_term {};
        alarm_to_term.sa_handler = [](int) { std::raise(SIGTERM); };
        sigaction(SIGALRM, &alarm_to_term, nullptr);
        itimerval soon{};
        soon.it_value.tv_usec = 50000;
        setitimer(ITIMER_REAL, &soon, nullptr);
    }
    ~SigtermSoon() {
        signal(SIGALRM, SIG_DFL);
        signals_.restore();
    }

private:
    EndSignals signals_;
};

TEST_F(SdlWindowTest, AWaitForAKeyEndsWhenAnEndingSignalComes) {
    settle();
    const SigtermSoon soon;
    EXPECT_THROW(input.read_key(), EndSignal);
}

// The idle editor sleeps in wait_for_input until the clock's next second:
// a key or a signal must end that sleep at once, not at its end. (The
// bound is the sleep's own length, far above any wake-up's.)
TEST_F(SdlWindowTest, TheIdleSleepEndsForAKeyAndForAnEndingSignal) {
    settle();
    constexpr int kLongSleepMs = 60'000;
    const auto slept_ms = [&] {
        const auto start = std::chrono::steady_clock::now();
        input.wait_for_input(kLongSleepMs);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    push(key_event(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_LT(slept_ms(), kLongSleepMs / 2) << "a key";
    EXPECT_TRUE(input.key_waiting());
    input.read_key();

    const SigtermSoon soon;
    EXPECT_LT(slept_ms(), kLongSleepMs / 2) << "an ending signal, through the self-pipe";
    EXPECT_EQ(EndSignals::received(), SIGTERM);
}

TEST_F(SdlWindowTest, AKeyBringsAtMostOneFrame) {
    settle();
    MouseState mouse;
    idle_passes(input, mouse, 30);
    const uint64_t frames = video.frames_presented();

    push(key_event(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_TRUE(input.key_waiting());
    input.read_key();
    surface.plot_pixel(5, 5, 12);  // what the key's command draws
    surface.plot_pixel(6, 5, 12);
    idle_passes(input, mouse, 50);
    EXPECT_EQ(video.frames_presented(), frames + 1);

    push(key_event(SDL_SCANCODE_SPACE, SDLK_SPACE));  // a key that draws nothing
    ASSERT_TRUE(input.key_waiting());
    input.read_key();
    idle_passes(input, mouse, 50);
    EXPECT_EQ(video.frames_presented(), frames + 1);
}

// Under xvfb-run the desktop is 1280x1024: a scale of 16 would give a
// window of 10240x7680, so it is brought down to 2 and the note says why.
TEST(SdlVideoScale, TooLargeForTheDisplayIsReducedToFitWithANote) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlVideo video(16);
    ::testing::internal::CaptureStderr();
    const bool opened = video.open();
    const std::string note = ::testing::internal::GetCapturedStderr();
    if (!opened) GTEST_SKIP() << "no display for a window here";
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const int fits = scale_to_fit(usable.w, usable.h);
    ASSERT_LT(fits, 16) << "a display this large takes the scale as it is";
    int w = 0, h = 0;
    SDL_GetWindowSize(video.window(), &w, &h);
    EXPECT_EQ(w, 640 * fits);
    EXPECT_EQ(h, 480 * fits);
    EXPECT_EQ(note, "fonedit: --scale 16 does not fit the display (" + std::to_string(usable.w) + "x" +
                        std::to_string(usable.h) + "): using " + std::to_string(fits) + "\n");
}

}  // namespace
}  // namespace fonedit
