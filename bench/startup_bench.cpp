// Start-up to the first frame, headless: font discovery, title screen,
// status box and font list, up to the first key the list waits for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_video.h"
#include "platform/headless/key_script.h"

namespace fonedit {
namespace {

std::string make_font_dir() {
    char pattern[] = "/tmp/fonedit-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::ofstream(dir + "/CHS16.FON", std::ios::binary) << std::string(261696, '\x5A');
    std::ofstream(dir + "/CHS24.FON", std::ios::binary) << std::string(487296, '\x33');
    return dir;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::string dir = make_font_dir();
    for (auto _ : state) {
        DisplaySurface surface;
        HeadlessVideo video;
        Console console(surface, video);
        ScriptInput input(&surface);  // empty: the run ends at the first wait
        Keyboard keyboard(input);
        MouseDriver mouse(&input);
        DosServices dos;
        ResidentSystem resident(dir);
        FixedClock clock({12, 0, 0});
        BreakKeys break_keys;
        Program program(Platform{surface, video, console, keyboard, mouse, dos, resident, clock, break_keys});
        benchmark::DoNotOptimize(program.run());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fonedit
