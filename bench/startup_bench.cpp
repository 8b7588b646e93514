// Starting the windowed program as a whole process until its main window is painted, next to a
// minimal Qt Widgets program that paints one window of the same size; and the command line's
// start, next to a plain C++ program. Both run on the offscreen
// platform at the same scale (the program chooses 2 where there is no monitor; the baseline is
// told so), each start with a settings store, data and runtime folder of its
// own that this run made, so nothing of the user's is read and no running copy is found. The
// time is the clock's from the spawn to the end; the memory is the child's peak resident set,
// and the processor time the child took (user and system) is given beside, as it varies less
// with what else the machine is doing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class SandboxFolder {
public:
    SandboxFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tallimo-startup-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~SandboxFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    SandboxFolder(const SandboxFolder&) = delete;
    SandboxFolder& operator=(const SandboxFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // The settings and folders a start uses instead of the user's, and what else it is given.
    std::vector<std::string> environment(const std::vector<std::string>& extra) const
    {
        const fs::path runtime = path_ / "runtime";
        fs::create_directories(runtime);
        chmod(runtime.c_str(), 0700);  // the instance channel wants a private folder
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("QT_") && !entry.starts_with("XDG_") && !entry.starts_with("TALLIMO_"))
                env.push_back(entry);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        env.insert(env.end(), {"QT_QPA_PLATFORM=offscreen", "TALLIMO_QUIT_WHEN_SHOWN=1",
                               "TALLIMO_REGISTRY_FILE=" + (path_ / "settings.reg").string(),
                               "XDG_RUNTIME_DIR=" + runtime.string(), "XDG_DATA_HOME=" + (path_ / "data").string(),
                               "XDG_CONFIG_HOME=" + (path_ / "config").string()});
        return env;
    }

private:
    fs::path path_;
};

struct ChildCost {
    long max_rss_kb = -1;  // -1 when the program failed
    double cpu_ms = 0;
};

double milliseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Runs the program to its end; its peak resident set and the processor time it took.
ChildCost run_to_end(const std::vector<std::string>& command, const std::vector<std::string>& environment)
{
    std::vector<char*> env;
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {usage.ru_maxrss, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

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
