#include "files/atomic_file.h"

#include "platform/base/base_api.h"
#include "platform/base/file_sync.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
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

// The process id in a name "<file>.~<pid>-<n>" of the file's own temporaries; 0 for any other name.
pid_t temporary_owner(const std::string& name, const std::string& file_name)
{
    const std::string prefix = file_name + ".~";
    if (!name.starts_with(prefix)) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
        !digits(std::string_view(rest).substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::strtol(rest.c_str(), nullptr, 10));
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

void remove_save_leftovers(const std::wstring& path)
{
    if (path.empty()) return;
    const std::string target = resolved_target(native_path(path));
    const std::string folder = folder_of(target);
    const std::string file_name = target.substr(target.find_last_of('/') + 1);
    std::unique_ptr<DIR, decltype(&closedir)> dir(opendir(folder.c_str()), &closedir);
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        const pid_t owner = temporary_owner(entry->d_name, file_name);
        // A copy that still runs may be saving right now; a process id no process has is a
        // copy that was killed or crashed while it saved.
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        const std::string leftover = folder + "/" + entry->d_name;
        struct stat info {};
        // Only a plain file of this user: never a folder, a link or another user's file.
        if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            unlink(leftover.c_str());
    }
}

IO_Error::ErrorCode replace_file(const std::wstring& path, std::string_view content)
{
    if (path.empty()) return IO_Error::OpenFailed;
    remove_save_leftovers(path);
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
