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

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
            order_.push_back(run.benchmark_name());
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
