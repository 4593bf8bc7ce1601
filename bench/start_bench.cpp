// The editor's whole run, headless, as a process: started on the sample
// libraries with an empty key script, it draws the title screen and its
// font list and ends at the first key it waits for. Timed in turn with
// /bin/true, the least any program started and ended costs:
//   floor/start_headless   fonedit --display headless --font-dir SAMPLES --keys EMPTY   /bin/true
// Counters besides floor_us and x_floor: those of PairCost (processor
// time from wait4, page faults, medians of single runs); and, run in the
// same turn (outside both times), fonedit_start_floor (bench/start_floor.c),
// a program doing only what such a start must: necessary_median_us, its
// ratio to true's median x_floor_necessary, and necessary_faults.
// Both programs run from copies made as installing them would make them:
// the linker's own output file sits in the page cache in small pieces
// (written a little at a time), which costs its run two page faults more
// and about 0.03x to 0.1x true; a program copied, or read back from the
// disk, is cached in large pieces, as /bin/true is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "floor_timing.h"
#include "process_run.h"
#include "support/files.h"

namespace fonedit::bench {
namespace {

// The exit status of a run whose key script ends before the program does.
constexpr int kScriptRanOut = 3;

// A copy of a program in dir, by the name it has, runnable.
std::string installed_copy(const testing::TempDir& dir, const std::filesystem::path& program) {
    const std::string copy = dir.file(program.filename().string());
    std::filesystem::copy_file(program, copy);
    return copy;
}

void start_headless(benchmark::State& state) {
    // A copy of the sample libraries: the run takes the first one's
    // read-only attribute away while it is open.
    testing::TempDir dir;
    const std::string fonts = dir.file("sample-fonts");
    std::filesystem::copy(FONEDIT_SAMPLE_DIR, fonts);
    dir.write_file("EMPTY", "");
    const std::string keys = dir.file("EMPTY");
    const std::string program = installed_copy(dir, FONEDIT_BINARY);
    const std::string start_floor = installed_copy(dir, FONEDIT_START_FLOOR);
    const std::vector<std::string> editor = {program, "--display", "headless", "--font-dir", fonts, "--keys", keys};
    const std::vector<std::string> floor = {"/bin/true"};
    const std::vector<std::string> necessary = {start_floor, fonts, keys, fonts + "/CHS16.FON"};
    PairCost cost;
    ProcessCost necessary_cost;
    measure_against_floor(
        state,
        [&] {
            if (!run(necessary, 0, &necessary_cost)) state.SkipWithError("fonedit_start_floor failed");
        },
        [&] {
            if (!run(editor, kScriptRanOut, &cost.work))
                state.SkipWithError("fonedit did not end as a run whose script runs out ends");
        },
        [&] {
            if (!run(floor, 0, &cost.floor)) state.SkipWithError("/bin/true failed");
        });
    cost.report(state);
    if (state.iterations() == 0 || necessary_cost.runs() == 0) return;
    const double floor_median = median(cost.floor.wall_us);
    state.counters["necessary_median_us"] = median(necessary_cost.wall_us);
    if (floor_median > 0) state.counters["x_floor_necessary"] = median(necessary_cost.wall_us) / floor_median;
    state.counters["necessary_faults"] =
        static_cast<double>(necessary_cost.minor_faults) / static_cast<double>(necessary_cost.runs());
}
BENCHMARK(start_headless)->Name("floor/start_headless")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fonedit::bench
