// Timing a measurement in turn with its floor, the least work it could
// be: shared by the editor's benchmarks and fonlib's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace fonedit::bench {

// Times `work` and `floor` in turn, once each per iteration, so that both
// meet the same load on the machine. The benchmark's time is the work's
// (register it with UseManualTime); the counters floor_us and x_floor give
// the floor's time per iteration and the work's ratio to it.
// `prepare` runs before each work, outside both times.
template <typename Prepare, typename Work, typename Floor>
void measure_against_floor(benchmark::State& state, Prepare prepare, Work work, Floor floor) {
    using Clock = std::chrono::steady_clock;
    double work_seconds = 0, floor_seconds = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        floor();
        const auto t2 = Clock::now();
        const double w = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(w);
        work_seconds += w;
        floor_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (state.iterations() == 0 || floor_seconds <= 0) return;
    state.counters["floor_us"] = floor_seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = work_seconds / floor_seconds;
}

template <typename Work, typename Floor>
void measure_against_floor(benchmark::State& state, Work work, Floor floor) {
    measure_against_floor(state, [] {}, work, floor);
}

}  // namespace fonedit::bench
