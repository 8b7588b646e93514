// The pieces of replacing a file safely that the registry store and the calculation files share:
// writing all of a text to a descriptor, the folder a path lies in, and making a rename last.
#pragma once

#include <string>
#include <string_view>

// Writes every byte of `content` to the open descriptor, going on after an interrupted write.
// False when a write fails (a full disk, a removed card).
bool write_fully(int fd, std::string_view content);

// The folder of a path with `/` between folders: "." for a bare name, "/" for a file at the root.
std::string folder_of(const std::string& path);

// Flushes the folder to the disk, so that a rename inside it lasts. A file system that cannot
// flush a folder still has the renamed file complete, so a refusal is not an error.
void flush_folder(const std::string& folder);
