#include "tests/reliability/io_fault_hooks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <unistd.h>

extern "C" {
std::FILE* __real_fdopen(int fd, const char* mode);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
std::FILE* __wrap_fdopen(int fd, const char* mode);
int __wrap_fsync(int fd);
int __wrap_rename(const char* from, const char* to);
}

namespace {

struct State {
    std::mutex lock;
    std::string failing_path;
    std::size_t good_bytes = 0;
    bool recording = false;
    std::vector<std::string> steps;
};

State& state()
{
    static State s;
    return s;
}

std::string path_of_descriptor(int fd)
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored).string();
}

std::string absolute(const char* path)
{
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

// A stream over the real one that hands out a given number of bytes, then fails.
struct FailingReads {
    std::FILE* real;
    std::size_t left;
};

ssize_t failing_read(void* cookie, char* buffer, std::size_t size)
{
    auto* reads = static_cast<FailingReads*>(cookie);
    if (reads->left == 0) {
        errno = EIO;
        return -1;
    }
    const std::size_t got = std::fread(buffer, 1, std::min(size, reads->left), reads->real);
    reads->left -= got;
    return static_cast<ssize_t>(got);
}

int failing_close(void* cookie)
{
    auto* reads = static_cast<FailingReads*>(cookie);
    const int closed = std::fclose(reads->real);
    delete reads;
    return closed;
}

void record(std::string step)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    if (s.recording) s.steps.push_back(std::move(step));
}

} // namespace

std::FILE* __wrap_fdopen(int fd, const char* mode)
{
    std::FILE* real = __real_fdopen(fd, mode);
    State& s = state();
    std::lock_guard guard(s.lock);
    if (real == nullptr || s.failing_path.empty() || path_of_descriptor(fd) != s.failing_path) return real;
    auto* reads = new FailingReads{real, s.good_bytes};
    std::FILE* failing = fopencookie(reads, mode, cookie_io_functions_t{failing_read, nullptr, nullptr, failing_close});
    if (failing == nullptr) {
        delete reads;
        return real;
    }
    return failing;
}

int __wrap_fsync(int fd)
{
    record("fsync " + path_of_descriptor(fd));
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    record("rename " + absolute(from) + " -> " + absolute(to));
    return __real_rename(from, to);
}

namespace io_faults {

void fail_reads_after(const std::string& path, std::size_t good_bytes)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.failing_path = std::filesystem::canonical(path).string();
    s.good_bytes = good_bytes;
}

void stop_failing_reads()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.failing_path.clear();
}

void record_durable_steps()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.steps.clear();
    s.recording = true;
}

std::vector<std::string> durable_steps()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.steps;
}

void stop_recording_durable_steps()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.recording = false;
    s.steps.clear();
}

} // namespace io_faults
