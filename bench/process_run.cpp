/*
 * Spawns a command with its output sent to /dev/null, waits for it and adds its cost to a
 * ProcessCost, from which report fills a benchmark's counters. Each costed run extends the sums
 * and both sample lists together, so the wall samples also count the runs. Both sides must have
 * been run before report is called.
 */
#include "process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace fonedit::bench {

bool run(const std::vector<std::string>& args, int wanted, ProcessCost* cost) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null; the other pointers borrow from
    // args.
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this child, where RUSAGE_CHILDREN would sum over earlier ones too.
    if (::wait4(pid, &status, 0, &usage) < 0) return false;
    const auto end = std::chrono::steady_clock::now();
    // Added before the exit status is checked, so a run with an unwanted status still counts.
    if (cost) {
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        cost->cpu_seconds += cpu;
        cost->minor_faults += usage.ru_minflt;
        cost->wall_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        cost->cpu_us.push_back(cpu * 1e6);
    }
    // A child ended by a signal gives false whatever `wanted` is.
    return WIFEXITED(status) && WEXITSTATUS(status) == wanted;
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    // An even count takes the upper middle: four samples give index 2, the third smallest.
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

void PairCost::report(benchmark::State& state) const {
    if (state.iterations() == 0 || floor.cpu_seconds <= 0) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = work.cpu_seconds * 1e3 / n;
    state.counters["floor_cpu_ms"] = floor.cpu_seconds * 1e3 / n;
    state.counters["x_floor_cpu"] = work.cpu_seconds / floor.cpu_seconds;
    state.counters["faults"] = static_cast<double>(work.minor_faults) / n;
    state.counters["floor_faults"] = static_cast<double>(floor.minor_faults) / n;
    // Medians where each iteration is one run of each side.
    if (work.runs() != state.iterations() || floor.runs() != state.iterations()) return;
    const double wall = median(work.wall_us), floor_wall = median(floor.wall_us);
    const double cpu = median(work.cpu_us), floor_cpu = median(floor.cpu_us);
    state.counters["median_us"] = wall;
    state.counters["floor_median_us"] = floor_wall;
    if (floor_wall > 0) state.counters["x_floor_median"] = wall / floor_wall;
    // The median can be 0 though the sum is positive: samples 0, 0 and 5 pass the first check.
    if (floor_cpu > 0) state.counters["x_floor_cpu_median"] = cpu / floor_cpu;
}

}  // namespace fonedit::bench
