// Starting the windowed program as a whole process until its main window's first picture has
// reached the screen, next to a minimal Qt Widgets program that paints one window of the same size
// and ends the same way; and the command line's start, next to a plain C++ program. The windows
// start on the offscreen platform and on an X server of this run's own (Xvfb), at the same scale
// on each (the program chooses 2 where there is no monitor and 1.5 for the X server's screen; the
// baseline is told so), each start with a settings store, data and runtime folder of its own that
// this run made, so nothing of the user's is read and no running copy is found. The time is the
// clock's from the spawn to the end; the memory is the child's peak resident set, and the
// processor time the child took (user and system) is given beside, as it varies less with what
// else the machine is doing.
#include "bench/child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// An X server of this run's own, started when first needed; its display is the one the server
// found free and names itself (-displayfd), so two runs never share one. It does not reset as each
// start's program leaves (-noreset): a resetting server refuses the next client for a moment.
class OwnXServer {
public:
    OwnXServer()
    {
        int named[2];
        if (pipe(named) != 0)
            return;
        const std::string fd = std::to_string(named[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, named[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(named[1]);
        std::string number;
        pollfd ready{named[0], POLLIN, 0};
        char c = 0;
        while (spawned && poll(&ready, 1, 10000) == 1 && read(named[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(named[0]);
        if (!spawned)
            pid_ = 0;
        if (!number.empty() && c == '\n')
            display_ = ":" + number;
    }
    ~OwnXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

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

// The same start on the X server.
void startup_on_x(benchmark::State& state, std::vector<std::string> command, std::vector<std::string> extra)
{
    static OwnXServer server;
    if (server.display().empty()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    extra.insert(extra.end(), {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.display()});
    startup(state, std::move(command), std::move(extra));
}

}  // namespace

BENCHMARK_CAPTURE(startup, tallimo, {TALLIMO_APP_PATH}, {})->Name("startup/tallimo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, minimal_window, {TALLIMO_MINIMAL_WINDOW_PATH}, {"QT_SCALE_FACTOR=2"})
    ->Name("startup/minimal_qt_window")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup_on_x, tallimo, {TALLIMO_APP_PATH}, {})->Name("startup/tallimo/xvfb")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup_on_x, minimal_window, {TALLIMO_MINIMAL_WINDOW_PATH}, {"QT_SCALE_FACTOR=1.5"})
    ->Name("startup/minimal_qt_window/xvfb")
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
