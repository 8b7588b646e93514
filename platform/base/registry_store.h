// The file that holds HKEY_CURRENT_USER. Writes are merged: the file is read again under a lock,
// the one change is applied and the result replaces the file atomically, so values written by
// another process in the meantime are kept, and a reader never sees a half-written file.
#pragma once

#include "platform/base/registry_format.h"

#include <functional>
#include <string>

// Where the store lives: the test hook's file, else $TALLIMO_REGISTRY_FILE, else
// tallimo/registry.reg under $XDG_CONFIG_HOME (or ~/.config).
std::string registry_file_path();

// The store as it is now; an empty tree when the file does not exist or cannot be read.
RegistryTree read_registry_file(const std::string& path);

// Applies `change` to the current contents under the lock and writes the result. When the
// change answers anything but ERROR_SUCCESS nothing is written and that code is returned.
LONG update_registry_file(const std::string& path, const std::function<LONG(RegistryTree&)>& change);
