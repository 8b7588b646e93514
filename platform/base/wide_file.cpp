// _wfopen: files opened by wide path. Paths built the program's way may use `\` between folders;
// here it is the folder separator too.
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode || !*path) return nullptr;
    std::wstring p(path);
    std::replace(p.begin(), p.end(), L'\\', L'/');
    std::FILE* file = std::fopen(to_utf8(p).c_str(), to_utf8(mode).c_str());
    // A folder is no file: on the handheld it cannot be opened as one, and the program answers
    // "cannot open" for it. Here the C library would open it for reading and fail on the first read.
    struct stat info {};
    if (file && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}
