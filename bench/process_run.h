// One run of a program as a whole process, for the benchmarks that time a
// command against another command: posix_spawn, then wait4 for what the
// child cost (processor time, page faults) besides the wall time around it.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace fonedit::bench {

// What the runs of one side of a pair cost the system: sums, and each
// run's wall and processor time for the medians.
struct ProcessCost {
    double cpu_seconds = 0;  // user and system time
    long minor_faults = 0;   // page faults served without reading the disk
    std::vector<double> wall_us, cpu_us;
    long runs() const { return static_cast<long>(wall_us.size()); }
};

// Runs the command (searched on PATH) with its output thrown away; true
// when it exits with `wanted`. `cost`, when given, gains the child's cost.
bool run(const std::vector<std::string>& args, int wanted = 0, ProcessCost* cost = nullptr);

// The median of the samples (0 for none).
double median(std::vector<double> samples);

// The processor time and page faults of both sides of a pair besides their
// wall time (which the load of a shared machine moves more), per
// iteration: counters cpu_ms, floor_cpu_ms and their ratio x_floor_cpu,
// faults and floor_faults; and the medians of single runs, which one slow
// run moves less than the means: median_us, floor_median_us, their ratio
// x_floor_median, and x_floor_cpu_median.
struct PairCost {
    ProcessCost work, floor;
    void report(benchmark::State& state) const;
};

}  // namespace fonedit::bench
