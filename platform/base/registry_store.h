// The file that holds HKEY_CURRENT_USER. Writes are merged: the file is read again under a lock,
// the one change is applied and the result replaces the file atomically, so values written by
// another process in the meantime are kept, and a reader never sees a half-written file.
#pragma once

#include "platform/base/registry_format.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

// What tells one version of the store file from another: a write replaces the file, so a new
// version has a new inode; a rewrite in place changes the size or the modification time, and a
// change of its permissions the status time.
struct StoreIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    timespec ctime{};

    bool operator==(const StoreIdentity& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// The identity of the file at path now; the default one when there is none.
StoreIdentity store_identity(const std::string& path);

// Where the store lives: the test hook's file, else $TALLIMO_REGISTRY_FILE, else
// tallimo/registry.reg under $XDG_CONFIG_HOME (or ~/.config).
std::string registry_file_path();

// The store as it is now; an empty tree when the file does not exist, none when it exists but
// cannot be read (not a regular file, or larger than 16 MB). A file that is no store at all
// (empty, binary, cut) is kept as "<path>.damaged", the newest such copy only, and gives an empty
// tree with `damaged` set.
std::optional<RegistryTree> read_registry_file(const std::string& path, bool* damaged = nullptr);

// Applies `change` to the current contents under the lock and writes the result. When the
// change answers anything but ERROR_SUCCESS nothing is written and that code is returned. After
// a write, `written` holds the identity of the file just written, so that its contents can be
// taken as known without reading them back. A damaged store is set aside as by
// read_registry_file and replaced by the change alone.
LONG update_registry_file(const std::string& path, const std::function<LONG(RegistryTree&)>& change,
                          StoreIdentity* written = nullptr, bool* damaged = nullptr);
