// _wfopen: files opened by wide path. Paths built the program's way may use `\` between folders;
// here it is the folder separator too.
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

bool read_only(const std::string& mode) { return !mode.empty() && mode[0] == 'r' && mode.find('+') == std::string::npos; }

// Only a real file opens as one. A folder cannot be opened as a file on the handheld, so the
// program answers "cannot open" for it; a named pipe or a socket would block the program until
// some other process wrote to it.
bool openable(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        errno = ENXIO;
        return false;
    }
    return true;
}

} // namespace

std::string native_path(std::wstring_view path) {
    std::wstring p(path);
    std::replace(p.begin(), p.end(), L'\\', L'/');
    return to_utf8(p);
}

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode || !*path) return nullptr;
    const std::string native = native_path(path);
    const std::string how = to_utf8(mode);

    if (!read_only(how)) {
        std::FILE* file = std::fopen(native.c_str(), how.c_str());
        if (file && !openable(fileno(file))) {
            const int error = errno;
            std::fclose(file);
            errno = error;
            return nullptr;
        }
        return file;
    }
    // Opened without waiting, so that a named pipe is seen for what it is before anything blocks.
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (!openable(fd) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, how.c_str());
    if (!file) close(fd);
    return file;
}
