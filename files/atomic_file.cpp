#include "files/atomic_file.h"

#include "platform/base/base_api.h"
#include "platform/base/file_sync.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a symbolic link names is the one to replace; renaming over the link would cut it.
std::string resolved_target(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// A new file beside the target with a name no one else uses; -1 when none can be created.
int create_beside(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    for (;;) {
        name = target + ".~" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

} // namespace

IO_Error::ErrorCode replace_file(const std::wstring& path, std::string_view content)
{
    if (path.empty()) return IO_Error::OpenFailed;
    const std::string target = resolved_target(native_path(path));
    struct stat old_file {};
    const bool replacing = stat(target.c_str(), &old_file) == 0;
    // A folder, or a file the user may not write, is not replaced behind their back.
    if (replacing && (!S_ISREG(old_file.st_mode) || access(target.c_str(), W_OK) != 0))
        return IO_Error::OpenFailed;

    std::string temp;
    const int fd = create_beside(target, temp);
    if (fd < 0) return IO_Error::OpenFailed;

    // Keeping the old permissions is a courtesy some file systems (a FAT card) cannot offer.
    if (replacing) (void)fchmod(fd, old_file.st_mode & 07777);
    bool written = write_fully(fd, content) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(temp.c_str());
        return IO_Error::IoError;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return IO_Error::OpenFailed;
    }
    // The rename itself is made to last by flushing the folder.
    flush_folder(folder_of(target));
    return IO_Error::Success;
}
