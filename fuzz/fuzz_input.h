// What the fuzz targets share: the bytes of one input as a file the readers can open by path,
// and a scratch folder for writing a file back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// An in-memory file holding the latest input. The readers open files by path, so it is reached
// through /proc/self/fd; nothing touches the disk and no file is left behind.
class FuzzInputFile {
public:
    FuzzInputFile() : fd_(memfd_create("tallimo-fuzz-input", MFD_CLOEXEC))
    {
        if (fd_ < 0) std::abort();
        path_ = L"/proc/self/fd/" + std::to_wstring(fd_);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Replaces the file's content with the input and gives its path.
    const std::wstring& hold(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(fd_, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

private:
    int fd_;
    std::wstring path_;
};

// A folder of the process's own for files the targets write, removed at exit. It lies in
// memory where /dev/shm exists, so a write does not wait for a disk.
class FuzzScratchFolder {
public:
    FuzzScratchFolder()
    {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tallimo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~FuzzScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    std::wstring wide(const char* name) const { return (folder_ / name).wstring(); }

private:
    std::filesystem::path folder_;
};

// A property of the program that an input broke: stops the run so the fuzzer keeps the input.
// The replay test shows which property failed.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
