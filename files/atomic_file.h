// Saving a file so that the one it replaces survives every failure: the new content goes to a
// file beside it, is flushed to the disk and only then renamed over the old one.
#pragma once

#include "files/io_error.h"

#include <string>
#include <string_view>

// Writes `content` as the file at `path` (a wide path; `\` also separates folders).
// OpenFailed when the file cannot be created there, IoError when a write, the flush or the close
// fails (a full disk, a removed card); in both cases an existing file at `path` is left as it was
// and nothing is left beside it. A symbolic link is followed, and a replaced file keeps its
// permissions.
IO_Error::ErrorCode replace_file(const std::wstring& path, std::string_view content);
