// The editor's whole run, headless, as a process: started on the sample
// libraries with an empty key script, it draws the title screen and its
// font list and ends at the first key it waits for. Timed in turn with
// /bin/true, the least any program started and ended costs:
//   floor/start_headless   fonedit --display headless --font-dir SAMPLES --keys EMPTY   /bin/true
// Counters besides floor_us and x_floor: cpu_ms, floor_cpu_ms, x_floor_cpu
// (processor time from wait4), faults and floor_faults (page faults).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "floor_timing.h"
#include "process_run.h"
#include "support/files.h"

namespace fonedit::bench {
namespace {

// The exit status of a run whose key script ends before the program does.
constexpr int kScriptRanOut = 3;

void start_headless(benchmark::State& state) {
    testing::TempDir dir;
    dir.write_file("EMPTY", "");
    const std::string keys = dir.file("EMPTY");
    const std::vector<std::string> editor = {FONEDIT_BINARY, "--display", "headless", "--font-dir",
                                             FONEDIT_SAMPLE_DIR, "--keys", keys};
    const std::vector<std::string> floor = {"/bin/true"};
    PairCost cost;
    measure_against_floor(
        state,
        [&] {
            if (!run(editor, kScriptRanOut, &cost.work))
                state.SkipWithError("fonedit did not end as a run whose script runs out ends");
        },
        [&] {
            if (!run(floor, 0, &cost.floor)) state.SkipWithError("/bin/true failed");
        });
    cost.report(state);
}
BENCHMARK(start_headless)->Name("floor/start_headless")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fonedit::bench
