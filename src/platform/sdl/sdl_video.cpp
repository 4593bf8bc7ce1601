#include "platform/sdl/sdl_video.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/display_surface.h"
#include "platform/palette.h"

namespace fonedit {

namespace {

constexpr int kW = DisplaySurface::kWidth;
constexpr int kH = DisplaySurface::kHeight;

// A window there would wait unseen for keys that never come.
bool shows_to_a_person(const char* driver) {
    if (!driver) return false;
    for (const char* ok : {"x11", "wayland", "kmsdrm"})
        if (strcasecmp(driver, ok) == 0) return true;
    return false;
}

// Floor division that stays right for points left of or above the picture.
int floor_div(long num, long den) { return static_cast<int>(num >= 0 ? num / den : -((-num + den - 1) / den)); }

constexpr int kToneRate = 22050;
constexpr int kToneHz = 880;
constexpr double kToneSeconds = 0.12;

std::vector<int16_t> make_tone() {
    const int samples = static_cast<int>(kToneRate * kToneSeconds);
    const int fade = kToneRate / 200;  // 5 ms each end, so the tone does not click
    std::vector<int16_t> tone(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - i) / fade});
        double wave = std::sin(2.0 * M_PI * kToneHz * i / kToneRate);
        tone[static_cast<std::size_t>(i)] = static_cast<int16_t>(6000.0 * envelope * wave);
    }
    return tone;
}

// Standard error sent to /dev/null while the object lives.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// The screen's colours as the texture stores them.
struct ArgbPalette {
    uint32_t of[16];
};

constexpr ArgbPalette make_argb_palette() {
    ArgbPalette p{};
    for (int i = 0; i < 16; ++i) {
        const Rgb& c = kVgaPalette[i];
        p.of[i] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
    return p;
}

constexpr ArgbPalette kArgb = make_argb_palette();

void to_argb(const uint8_t* pixels, uint32_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = kArgb.of[pixels[i] & 0x0F];
}

}  // namespace

int scale_to_fit(int area_w, int area_h) { return std::max(1, std::min(area_w / kW, area_h / kH)); }

PictureRect fit_picture(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return {};
    PictureRect r;
    int scale = std::min(window_w / kW, window_h / kH);
    if (scale >= 1) {
        // Whole multiples keep every screen pixel the same size.
        r.w = kW * scale;
        r.h = kH * scale;
    } else if (static_cast<long>(window_w) * kH <= static_cast<long>(window_h) * kW) {
        r.w = window_w;
        r.h = std::max(1, window_w * kH / kW);
    } else {
        r.h = window_h;
        r.w = std::max(1, window_h * kW / kH);
    }
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

SdlVideo::~SdlVideo() {
    close();
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (audio_tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlVideo::open() {
    if (window_) return true;
    // Ctrl-C must not reach the editor as a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    found_no_display_ = !init_video() || !shows_to_a_person(SDL_GetCurrentVideoDriver()) || !create_window();
    if (found_no_display_) close();
    return !found_no_display_;
}

// The drivers SDL tries on the way write their complaints (no X server, no
// XDG_RUNTIME_DIR for Wayland) on standard error: where none of them
// works, the editor's own message says so.
bool SdlVideo::init_video() {
    const QuietStandardError quiet;
    video_initialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return video_initialised_;
}

// A --scale larger than the desktop takes would open a window whose
// picture cannot be seen whole: it is brought down to the largest that fits.
int SdlVideo::initial_scale() const {
    SDL_Rect usable;
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (requested_scale_ == 0) return known ? scale_to_fit(usable.w, usable.h) : 1;
    if (!known) return requested_scale_;
    const int fits = scale_to_fit(usable.w, usable.h);
    if (requested_scale_ <= fits) return requested_scale_;
    std::fprintf(stderr, "fonedit: --scale %d does not fit the display (%dx%d): using %d\n", requested_scale_,
                 usable.w, usable.h, fits);
    std::fflush(stderr);
    return fits;
}

bool SdlVideo::create_window() {
    const int scale = initial_scale();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW * scale, kH * scale,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    rgb_.assign(static_cast<std::size_t>(kW) * kH, 0);
    // The cursor cell of the grid is the pointer the user sees.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    stale_ = true;
    return true;
}

void SdlVideo::set_title(const std::string& utf8) {
    if (utf8 == title_) return;
    title_ = utf8;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlVideo::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_initialised_ = false;
}

void SdlVideo::present(const DisplaySurface& surface) {
    if (!texture_) return;
    if (!stale_ && surface.generation() == shown_generation_) return;
    const uint8_t* pixels = surface.pixels();
    // Straight into the texture's own buffer: one copy of the frame less.
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) == 0) {
        for (int y = 0; y < kH; ++y)
            to_argb(pixels + static_cast<std::size_t>(y) * kW,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<std::size_t>(y) * pitch),
                    kW);
        SDL_UnlockTexture(texture_);
    } else {
        to_argb(pixels, rgb_.data(), rgb_.size());
        SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kW * static_cast<int>(sizeof(uint32_t)));
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    PictureRect r = fit_picture(out_w, out_h);
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    shown_generation_ = surface.generation();
    stale_ = false;
    ++frames_;
}

PictureRect SdlVideo::window_picture() const {
    if (!window_) return fit_picture(kW, kH);
    int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &win_w, &win_h);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0 || out_w <= 0 || out_h <= 0)
        return fit_picture(win_w, win_h);
    // The picture is placed in output pixels; pointer events come in window
    // points, which differ on a scaled (high-density) desktop.
    PictureRect r = fit_picture(out_w, out_h);
    return {static_cast<int>(static_cast<long>(r.x) * win_w / out_w), static_cast<int>(static_cast<long>(r.y) * win_h / out_h),
            std::max(1, static_cast<int>(static_cast<long>(r.w) * win_w / out_w)),
            std::max(1, static_cast<int>(static_cast<long>(r.h) * win_h / out_h))};
}

void SdlVideo::window_to_screen(int wx, int wy, int* x, int* y) const {
    PictureRect r = window_picture();
    *x = floor_div(static_cast<long>(wx - r.x) * kW, r.w);
    *y = floor_div(static_cast<long>(wy - r.y) * kH, r.h);
}

void SdlVideo::screen_to_window(int x, int y, int* wx, int* wy) const {
    // The centre of the screen pixel, so that it maps back to the same pixel.
    PictureRect r = window_picture();
    *wx = r.x + static_cast<int>((2L * x + 1) * r.w / (2L * kW));
    *wy = r.y + static_cast<int>((2L * y + 1) * r.h / (2L * kH));
}

void SdlVideo::open_audio() {
    audio_tried_ = true;
    // The sound libraries write their complaints (no card, no server) on
    // standard error: a machine without sound only lacks the tone.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kToneRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio_) return;
    tone_ = make_tone();
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlVideo::bell() {
    if (!audio_tried_) open_audio();
    if (!audio_) return;
    const Uint32 tone_bytes = static_cast<Uint32>(tone_.size() * sizeof(int16_t));
    // A burst of bells sounds as one tone, not as a queue that outlasts it.
    if (SDL_GetQueuedAudioSize(audio_) >= tone_bytes) return;
    SDL_QueueAudio(audio_, tone_.data(), tone_bytes);
}

}  // namespace fonedit
