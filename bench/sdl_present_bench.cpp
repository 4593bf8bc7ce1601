// One frame of the window: the surface converted to RGB, uploaded and
// copied to the window. Needs a display (run under xvfb-run); without one
// the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/display_surface.h"
#include "platform/sdl/sdl_video.h"

namespace fonedit::bench {
namespace {

void sdl_present(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DisplaySurface surface;
    for (int y = 0; y < DisplaySurface::kHeight; ++y)
        for (int x = 0; x < DisplaySurface::kWidth; ++x) surface.plot_pixel(x, y, (x / 8 + y / 16) & 0x0F);
    SdlVideo video(static_cast<int>(state.range(0)));
    if (!video.open()) {
        const std::string why = std::string("no window (run under xvfb-run): ") + SDL_GetError();
        state.SkipWithError(why.c_str());
        return;
    }
    int n = 0;
    for (auto _ : state) {
        surface.plot_pixel(n % DisplaySurface::kWidth, 0, n & 0x0F);  // a change, so the frame is due
        ++n;
        video.present(surface);
    }
    state.counters["frames"] = static_cast<double>(video.frames_presented());
    video.close();
}

BENCHMARK(sdl_present)->Name("sdl_present/scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fonedit::bench
