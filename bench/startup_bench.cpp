// Starting the windowed program as a whole process until its main window is painted, next to a
// minimal Qt Widgets program that paints one window of the same size; and the command line's
// start, next to a plain C++ program. Both run on the offscreen
// platform at the same scale (the program chooses 2 where there is no monitor; the baseline is
// told so), each start with a settings store, data and runtime folder of its
// own that this run made, so nothing of the user's is read and no running copy is found. The
// time is the clock's from the spawn to the end; the memory is the child's peak resident set,
// and the processor time the child took (user and system) is given beside, as it varies less
// with what else the machine is doing.
#include "bench/child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void startup(benchmark::State& state, std::vector<std::string> command, std::vector<std::string> extra)
{
    SandboxFolder sandbox;
    if (!sandbox.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::vector<std::string> environment = sandbox.environment(extra);
    long peak = 0;
    double cpu_ms = 0;
    for (auto _ : state) {
        const ChildCost cost = run_to_end(command, environment);
        if (cost.max_rss_kb < 0) {
            state.SkipWithError("the program did not end normally");
            return;
        }
        peak = std::max(peak, cost.max_rss_kb);
        cpu_ms += cost.cpu_ms;
    }
    state.counters["max_rss_kb"] = static_cast<double>(peak);
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(startup, tallimo, {TALLIMO_APP_PATH}, {})->Name("startup/tallimo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, minimal_window, {TALLIMO_MINIMAL_WINDOW_PATH}, {"QT_SCALE_FACTOR=2"})
    ->Name("startup/minimal_qt_window")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// The command line's start: a working-day count with the Russian calendar read, next to a plain
// C++ program that prints a line.
BENCHMARK_CAPTURE(startup, cli_days, {TALLIMO_CLI_PATH, "days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--law", "ru"}, {})
    ->Name("startup/tallimo_cli_days")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, plain_program, {TALLIMO_PLAIN_PROGRAM_PATH}, {})
    ->Name("startup/plain_cpp_program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
