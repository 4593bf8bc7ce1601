// The benchmark runner: the usual console output, then a table of each
// measurement beside its floor ("NAME" and "NAME/floor", same run) with the
// ratio between the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char kFloorSuffix[] = "/floor";

double time_unit_per_second(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1e9;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        default: return 1;
    }
}

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the run.
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const std::string name = run.run_name.str();
            if (!seconds_.count(name)) order_.push_back(name);
            seconds_[name] = median ? run.GetAdjustedRealTime() / time_unit_per_second(run.time_unit)
                                    : run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool header = false;
        const std::string suffix = kFloorSuffix;
        for (const std::string& name : order_) {
            const auto floor = seconds_.find(name + suffix);
            if (floor == seconds_.end() || floor->second <= 0) continue;
            if (!header) {
                std::printf("\n%-44s %14s %14s %8s\n", "measured against its floor", "time", "floor", "ratio");
                header = true;
            }
            const double t = seconds_[name];
            std::printf("%-44s %11.3f us %11.3f us %7.2fx\n", name.c_str(), t * 1e6, floor->second * 1e6,
                        t / floor->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> seconds_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
