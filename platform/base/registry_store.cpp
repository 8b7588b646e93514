#include "platform/base/registry_store.h"

#include "platform/base/file_sync.h"
#include "platform/base/test_hooks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex path_mutex;
std::string hooked_path;

// Both the identity of the file just written and that of the file found at the path must be
// made of the same fields, or a write would look like another process's change.
StoreIdentity identity_of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// Creates the folder and the ones above it; the store holds private settings, so new folders
// are the user's only.
bool make_folders(const std::string& folder) {
    struct stat st{};
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = folder_of(folder);
    if (parent != folder && !make_folders(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A store far larger than any the program writes is no store of its own (a few kilobytes is
// usual); reading on would only cost memory.
constexpr off_t kLargestStore = 16 * 1024 * 1024;

// The whole file, or nothing when it is missing; an error when it exists but cannot be read,
// so that a write never replaces settings it could not see. Only a regular file of at most
// kLargestStore bytes is read: a named pipe would block the start for good and a link to a
// device such as /dev/zero would be read without end.
std::optional<std::string> read_all(const std::string& path, bool& missing) {
    missing = false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        return std::nullopt;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestStore) {
        close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[8192];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        // A file that grows past the bound while it is read is refused as well.
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(kLargestStore)) {
            close(fd);
            return std::nullopt;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Writes a temporary file beside the store, flushes it to disk and renames it over the store:
// whoever reads the store sees the old contents or the new ones, never a part.
// The new file's identity is taken from its descriptor after the rename (which changes its
// status time): a stat of the path could already see another process's write.
LONG replace_file(const std::string& path, const std::string& text, StoreIdentity& identity) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    if (!write_fully(fd, text) || fsync(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
        close(fd);
        unlink(temp.c_str());
        return ERROR_WRITE_FAULT;
    }
    struct stat st{};
    identity = fstat(fd, &st) == 0 ? identity_of(st) : StoreIdentity{};
    close(fd);  // the contents are on the disk already
    // The rename itself is made to last by flushing the folder.
    flush_folder(folder_of(path));
    return ERROR_SUCCESS;
}

// A store that cannot be read at all (empty, binary, cut, another program's text) is kept beside
// it as "<store>.damaged", the newest such copy only, and counts as empty: the program goes on
// with its defaults and the next write replaces it. What was read, or none when the file could
// not be read.
std::optional<std::string> read_store(const std::string& path, bool& missing, bool& damaged) {
    damaged = false;
    auto text = read_all(path, missing);
    if (text && !is_registry_text(*text)) {
        damaged = true;
        StoreIdentity ignored;
        replace_file(path + ".damaged", *text, ignored);
        text->clear();
    }
    return text;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string registry_file_path() {
    {
        std::lock_guard lock(path_mutex);
        if (!hooked_path.empty()) return hooked_path;
    }
    if (const char* file = std::getenv("TALLIMO_REGISTRY_FILE"); file && *file) return file;
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && config[0] == '/' ? std::string(config) : home_folder() + "/.config";
    return base + "/tallimo/registry.reg";
}

StoreIdentity store_identity(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? identity_of(st) : StoreIdentity{};
}

std::optional<RegistryTree> read_registry_file(const std::string& path, bool* damaged) {
    bool missing = false;
    bool set_aside = false;
    const auto text = read_store(path, missing, set_aside);
    if (damaged) *damaged = set_aside;
    if (text) return parse_registry(*text);
    if (missing) return RegistryTree{};
    return std::nullopt;
}

LONG update_registry_file(const std::string& path, const std::function<LONG(RegistryTree&)>& change,
                          StoreIdentity* written, bool* damaged) {
    if (!make_folders(folder_of(path))) return ERROR_ACCESS_DENIED;
    // The lock file, not the store, is locked: the store is replaced by every write, and a lock
    // on a replaced file would no longer exclude anyone.
    const std::string lock_path = path + ".lock";
    const int lock_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd < 0) return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    while (flock(lock_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(lock_fd);
            return ERROR_WRITE_FAULT;
        }
    }
    LONG rc = ERROR_SUCCESS;
    bool missing = false;
    bool set_aside = false;
    const auto text = read_store(path, missing, set_aside);
    if (damaged) *damaged = set_aside;
    RegistryTree tree;
    if (text) {
        tree = parse_registry(*text);
    } else if (!missing) {
        rc = ERROR_ACCESS_DENIED;
    }
    if (rc == ERROR_SUCCESS) rc = change(tree);
    StoreIdentity identity;
    if (rc == ERROR_SUCCESS) rc = replace_file(path, format_registry(tree), identity);
    if (rc == ERROR_SUCCESS && written) *written = identity;
    flock(lock_fd, LOCK_UN);
    close(lock_fd);
    return rc;
}

namespace test_hooks {

void set_registry_file(const std::string& path) {
    std::lock_guard lock(path_mutex);
    hooked_path = path;
}

}  // namespace test_hooks
