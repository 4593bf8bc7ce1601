// The benchmark runner: the usual console output, then a table of every
// measurement that was timed in turn with its floor (counters floor_us and
// x_floor), with the ratio between the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Collects the benchmarks that carry floor counters while the library reports them and prints them
// as a second table once all have run. The library calls ReportRuns as results come in, and each
// accepted run is turned into microseconds and stored under its name; Finalize then walks the
// stored names and prints a line for each. Runs lacking either floor counter appear in the console
// output alone.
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
            // Other aggregates, such as mean and stddev, are passed over. The median shares its
            // run_name with the single repetitions and is reported after them, so its row replaces
            // theirs.
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const auto floor = run.counters.find("floor_us"), ratio = run.counters.find("x_floor");
            if (floor == run.counters.end() || ratio == run.counters.end()) continue;
            std::string name = run.run_name.str();
            const std::string manual = "/manual_time";
            // The library appends this suffix for UseManualTime: "next_glyph/manual_time" becomes
            // "next_glyph".
            if (name.size() > manual.size() && name.compare(name.size() - manual.size(), manual.size(), manual) == 0)
                name.resize(name.size() - manual.size());
            // The map sorts by name, so order_ keeps the order of first appearance; the test stops
            // repetitions from listing a name twice.
            if (!rows_.count(name)) order_.push_back(name);
            // Whole processes also give the ratio of their processor times.
            const auto cpu = run.counters.find("x_floor_cpu");
            // A time of 2.5 ms becomes 2.5 / 1e3 * 1e6 = 2500 us, the unit floor_us already has.
            rows_[name] = {run.GetAdjustedRealTime() / time_unit_per_second(run.time_unit) * 1e6, floor->second.value,
                           ratio->second.value, cpu == run.counters.end() ? -1.0 : cpu->second.value};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (order_.empty()) return;
        std::printf("\n%-32s %14s %14s %8s %10s\n", "measured in turn with its floor", "time", "floor", "ratio",
                    "cpu ratio");
        for (const std::string& name : order_) {
            const Row& r = rows_[name];
            std::printf("%-32s %11.1f us %11.1f us %7.2fx", name.c_str(), r.time_us, r.floor_us, r.ratio);
            if (r.cpu_ratio >= 0) std::printf(" %9.2fx", r.cpu_ratio);
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        double time_us, floor_us, ratio, cpu_ratio;  // cpu_ratio -1: not measured
    };
    std::map<std::string, Row> rows_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so whatever remains is an unknown argument
    // and ends the program with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
