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
// permissions. The leftovers of earlier saves of the same file are removed first.
IO_Error::ErrorCode replace_file(const std::wstring& path, std::string_view content);

// A save that was killed or crashed leaves its new file beside the target as "<file>.~<pid>-<n>",
// as large as the file. Removes those of `path` whose process no longer runs: only plain files of
// this user with exactly that name; another program's file, or one of a copy still running, stays.
void remove_save_leftovers(const std::wstring& path);
