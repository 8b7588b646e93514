// The parts of a wide path, taken apart as text. A path is the user's text in any script; nothing
// here goes through the C library's locale, which in the "C" locale knows no letter beyond ASCII
// (std::filesystem::path converts a wide path that way, and throws for "иск.kbx").
#pragma once

#include <string>
#include <string_view>

// What follows the last `/` or `\`: the whole path when there is none.
std::wstring file_name_of(std::wstring_view path);
// The file name without its last extension: "иск № 1" of "/дела/иск № 1.kbx". A name that starts
// with its only dot (".kbx"), and "." and "..", are kept whole.
std::wstring file_stem_of(std::wstring_view path);
