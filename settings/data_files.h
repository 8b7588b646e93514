// Where the holidays and rates files are read from. The program ships them beside the
// executable; a user who edits one edits a copy of their own in their data folder, which is read
// from then on in place of the shipped file.
#pragma once

#include <string>
#include <string_view>

// The user's folder for the program's files: $XDG_DATA_HOME/tallimo, else
// ~/.local/share/tallimo; empty when neither can be told (no absolute XDG_DATA_HOME and no HOME).
std::wstring user_data_folder();
// The shipped file of that name beside the executable.
std::wstring shipped_data_file(std::wstring_view name);
// The user's copy of that name (it may not exist); empty without a user folder.
std::wstring user_data_file(std::wstring_view name);
// The file to read: the user's copy when there is one, else the shipped file.
std::wstring data_file_path(std::wstring_view name);
// Makes the user's copy from the shipped file when there is none yet (the folder too), and
// returns its path; empty when no copy exists and none could be made.
std::wstring ensure_user_data_file(std::wstring_view name);
