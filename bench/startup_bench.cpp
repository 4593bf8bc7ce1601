// Start-up to the first frame, headless: font discovery, title screen,
// status box and font list, up to the first key the list waits for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_platform.h"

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
        // No script: the run ends at the first wait.
        HeadlessPlatform platform(PlatformSet::Settings{dir, true, TimeOfDay{12, 0, 0}});
        Program program(platform.services());
        benchmark::DoNotOptimize(program.run());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fonedit
