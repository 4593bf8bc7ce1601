#include "platform/sdl/sdl_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "format/gb2312.h"
#include "format/utf8.h"
#include "platform/display_surface.h"
#include "platform/end_signals.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_video.h"

namespace fonedit {

namespace {
// The wait for a key sleeps until an event comes or this time passes, so
// keys and the mouse are seen at once whatever its length; it only paces
// the clock and the idle loop, whose every pass asks the display server.
constexpr int kKeyWaitMs = 10;
// While a button is held the editor polls the mouse in a tight loop.
constexpr int kStrokeWaitMs = 1;
// The editor polls the mouse right after each wait for a key: events
// fetched this recently are current, and fetching again from the display
// server (several system calls) would be the idle editor's main cost.
constexpr Uint64 kFreshMs = 2;
}  // namespace

SdlInput::SdlInput(SdlVideo& video, const DisplaySurface& surface, std::function<void()> bell)
    : video_(video), surface_(surface), bell_(std::move(bell)) {
    const int signalled = EndSignals::wake_fd();
    if (signalled < 0 || ::pipe2(stop_watch_, O_CLOEXEC) != 0) return;  // waits then end within their timeout
    const int stop = stop_watch_[0];
    signal_watch_ = std::thread([signalled, stop] {
        pollfd watched[2] = {{signalled, POLLIN, 0}, {stop, POLLIN, 0}};
        while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
        }
        if (!(watched[0].revents & POLLIN) || (watched[1].revents & POLLIN)) return;
        SDL_Event wake {};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);  // SDL wakes its wait for this; none waits before the window, and then none is pushed
    });
}

SdlInput::~SdlInput() {
    if (signal_watch_.joinable()) {
        const ssize_t written = ::write(stop_watch_[1], "", 1);
        (void)written;
        signal_watch_.join();
    }
    for (int fd : stop_watch_)
        if (fd >= 0) ::close(fd);
}

void SdlInput::pump(int wait_ms) {
    if (wait_ms <= 0 && SDL_GetTicks64() - last_fetch_ms_ < kFreshMs) {
        if (handle_queued() > 0) video_.present(surface_);
        return;
    }
    if (wait_ms <= 0) {
        drain_events();
        return;
    }
    // What has come already is handled and the screen shown before the wait;
    // the wait itself fetches, and ends as soon as anything comes.
    const int handled = handle_queued();
    video_.present(surface_);
    if (handled > 0) return;
    if (!video_.is_open()) {
        SDL_Delay(static_cast<Uint32>(wait_ms));
        return;
    }
    SDL_WaitEventTimeout(nullptr, wait_ms);
    last_fetch_ms_ = SDL_GetTicks64();
    if (handle_queued() > 0) video_.present(surface_);
}

void SdlInput::drain_events() {
    SDL_PumpEvents();
    last_fetch_ms_ = SDL_GetTicks64();
    handle_queued();
    video_.present(surface_);
}

int SdlInput::handle_queued() {
    SDL_Event event;
    int handled = 0;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
        ++handled;
    }
    // A close and the quit it brings arrive together; a later quit is new.
    close_seen_ = false;
    return handled;
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: handle_key(event.key); break;
        case SDL_TEXTINPUT: handle_text(event.text.text); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) handle_motion(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            handle_button(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT: handle_window(event.window); break;
        case SDL_QUIT:
            // Closing the last window also posts a quit: one Esc for both.
            if (!std::exchange(close_seen_, false)) push_key(keys::kEsc, 0);
            break;
        default: break;
    }
}

void SdlInput::handle_key(const SDL_KeyboardEvent& key) {
    // The shift flags go with the key, so a key typed with Shift and read a
    // moment later still draws a line.
    if (std::optional<KeyCode> code = bios_key_code(key.keysym)) push_key(*code, bios_shift_flags(key.keysym.mod));
}

void SdlInput::handle_text(const char* utf8) {
    const std::string text = utf8;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) break;
        const std::string character = text.substr(i, length);
        i += length;
        if (length == 1) continue;  // ASCII came with its key event
        std::optional<std::string> gb = utf8_to_gb2312(character);
        if (!gb || gb->size() != 2) {
            if (bell_) bell_();
            continue;
        }
        for (char byte : *gb) push_key(static_cast<KeyCode>(static_cast<unsigned char>(byte)), 0);
    }
}

void SdlInput::handle_window(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // The editor asks its own questions (leave, save) on Esc.
            push_key(keys::kEsc, 0);
            close_seen_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: video_.invalidate(); break;
        default: break;
    }
}

void SdlInput::handle_motion(int wx, int wy) {
    int x = 0, y = 0;
    if (warp_pending_ && wx == warp_wx_ && wy == warp_wy_) {
        // The echo of our own warp: exactly where the program put it.
        x = pointer_.x;
        y = pointer_.y;
    } else {
        video_.window_to_screen(wx, wy, &x, &y);
    }
    warp_pending_ = false;
    if (x == pointer_.x && y == pointer_.y) return;
    pointer_.x = x;
    pointer_.y = y;
    // Moves between two polls make one change; a button change keeps the
    // place where it happened.
    if (!mouse_changes_.empty() && mouse_changes_.back().motion_only) {
        mouse_changes_.back().x = x;
        mouse_changes_.back().y = y;
    } else {
        mouse_changes_.push_back({x, y, pointer_.buttons, true});
    }
}

void SdlInput::handle_button(const SDL_MouseButtonEvent& event, bool down) {
    const uint8_t b = event.button;
    const uint16_t bit = b == SDL_BUTTON_LEFT     ? MouseState::kLeft
                         : b == SDL_BUTTON_RIGHT  ? MouseState::kRight
                         : b == SDL_BUTTON_MIDDLE ? MouseState::kMiddle
                                                  : 0;
    if (bit == 0) return;
    const uint16_t buttons = down ? (pointer_.buttons | bit) : (pointer_.buttons & ~bit);
    if (buttons == pointer_.buttons) return;
    video_.window_to_screen(event.x, event.y, &pointer_.x, &pointer_.y);
    pointer_.buttons = buttons;
    // The change carries its place, so a move just before it adds nothing.
    if (!mouse_changes_.empty() && mouse_changes_.back().motion_only) mouse_changes_.pop_back();
    mouse_changes_.push_back({pointer_.x, pointer_.y, buttons, false});
}

void SdlInput::wait_for_input(int max_ms) {
    if (!keys_.empty() || !mouse_changes_.empty()) return;
    pump(max_ms);
}

bool SdlInput::key_waiting() {
    pump(keys_.empty() ? kKeyWaitMs : 0);
    return !keys_.empty();
}

KeyCode SdlInput::read_key() {
    while (!key_waiting()) EndSignals::throw_if_received();
    const BufferedKey key = keys_.front();
    keys_.pop_front();
    shift_ = key.shift;
    return key.code;
}

void SdlInput::poll_mouse(MouseState& mouse) {
    pump(mouse_changes_.empty() && mouse.buttons() != 0 ? kStrokeWaitMs : 0);
    if (mouse_changes_.empty()) return;
    // One change a poll: a click between two polls is still seen as a press
    // and a release, as the driver's release counts would have it.
    const MouseChange change = mouse_changes_.front();
    mouse_changes_.pop_front();
    mouse.update(change.x, change.y, change.buttons);
}

void SdlInput::warp_pointer(int x, int y) {
    // Changes not yet seen happened before the program moved the pointer:
    // their places are stale, their buttons are not.
    drain_events();
    std::deque<MouseChange> kept;
    for (MouseChange change : mouse_changes_) {
        if (change.motion_only) continue;
        change.x = x;
        change.y = y;
        kept.push_back(change);
    }
    mouse_changes_ = std::move(kept);
    pointer_.x = x;
    pointer_.y = y;
    SDL_Window* window = video_.window();
    // A pointer outside the window is the user's elsewhere; it is not pulled in.
    if (!window || SDL_GetMouseFocus() != window) return;
    video_.screen_to_window(x, y, &warp_wx_, &warp_wy_);
    warp_pending_ = true;
    SDL_WarpMouseInWindow(window, warp_wx_, warp_wy_);
}

}  // namespace fonedit
