// Running one of the built programs as a whole process, as a user starts it: with a settings
// store, data and runtime folder of its own that the benchmark made, so nothing of the user's is
// read and no running copy is found; what the child cost is read back when it ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class SandboxFolder {
public:
    SandboxFolder();
    ~SandboxFolder();
    SandboxFolder(const SandboxFolder&) = delete;
    SandboxFolder& operator=(const SandboxFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // The settings and folders a start uses instead of the user's (on the offscreen platform), and
    // what else it is given, which holds over those.
    std::vector<std::string> environment(const std::vector<std::string>& extra) const;

private:
    std::filesystem::path path_;
};

struct ChildCost {
    long max_rss_kb = -1;  // -1 when the program failed
    double cpu_ms = 0;
};

// Runs the command (its program first) to its end, its standard output thrown away; its peak
// resident set and the processor time it took (user and system).
ChildCost run_to_end(const std::vector<std::string>& command, const std::vector<std::string>& environment);
