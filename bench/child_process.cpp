#include "bench/child_process.h"

#include <algorithm>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

SandboxFolder::SandboxFolder()
{
    std::string pattern = (fs::temp_directory_path() / "tallimo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

SandboxFolder::~SandboxFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}

std::vector<std::string> SandboxFolder::environment(const std::vector<std::string>& extra) const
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
    // What the extra entries do not name themselves.
    const auto named = [&extra](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(extra.begin(), extra.end(), [&name](const std::string& e) { return e.starts_with(name); });
    };
    for (const std::string& entry : {std::string("QT_QPA_PLATFORM=offscreen"), std::string("TALLIMO_QUIT_WHEN_SHOWN=1"),
                                     "TALLIMO_REGISTRY_FILE=" + (path_ / "settings.reg").string(),
                                     "XDG_RUNTIME_DIR=" + runtime.string(), "XDG_DATA_HOME=" + (path_ / "data").string(),
                                     "XDG_CONFIG_HOME=" + (path_ / "config").string()})
        if (!named(entry))
            env.push_back(entry);
    return env;
}

namespace {

double milliseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

}  // namespace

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
