#include "process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace fonedit::bench {

bool run(const std::vector<std::string>& args, int wanted, ProcessCost* cost) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) < 0) return false;
    if (cost) {
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cost->cpu_seconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        cost->minor_faults += usage.ru_minflt;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == wanted;
}

void PairCost::report(benchmark::State& state) const {
    if (state.iterations() == 0 || floor.cpu_seconds <= 0) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = work.cpu_seconds * 1e3 / n;
    state.counters["floor_cpu_ms"] = floor.cpu_seconds * 1e3 / n;
    state.counters["x_floor_cpu"] = work.cpu_seconds / floor.cpu_seconds;
    state.counters["faults"] = static_cast<double>(work.minor_faults) / n;
    state.counters["floor_faults"] = static_cast<double>(floor.minor_faults) / n;
}

}  // namespace fonedit::bench
