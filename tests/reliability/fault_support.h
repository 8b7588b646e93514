// What the fault tests share: a temporary folder others may enter, whole-file access, and running
// a step in a child process (with a file-size limit, or as an unprivileged user) so that what it
// changes about its process never reaches the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

// The user a root test runs as when permission bits must count (root ignores them).
inline constexpr uid_t kNobody = 65534;

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallimo-faults-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
        // An unprivileged child must be able to reach what the test prepares inside.
        chmod(path_.c_str(), 0755);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Permissions a test took away are given back, or the folder could not be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, to see that nothing was left beside a file.
inline std::set<std::string> names_in(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.insert(entry.path().filename());
    return names;
}

inline bool running_as_root() { return geteuid() == 0; }

// How a child is set up before its step runs.
struct ChildLimits {
    bool unprivileged = false; // as root: drop to nobody first
    long file_size_limit = -1; // bytes; a write beyond fails with EFBIG instead of raising SIGXFSZ
};

// Runs `step` in a child process and gives its answer (0 to 255), or -1 when the child did not
// end normally or could not be set up.
inline int run_in_child(const ChildLimits& limits, const std::function<int()>& step)
{
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (limits.unprivileged && running_as_root() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(255);
        if (limits.file_size_limit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(limits.file_size_limit), static_cast<rlim_t>(limits.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
        }
        _exit(step() & 0xFF);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

} // namespace reliability
