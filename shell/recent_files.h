// The recent-files list: the last eight calculation files opened or saved, kept in the registry
// ("Last file0", the oldest, to "Last file7") and shown in the "Recent files" submenu, the newest
// on top.
#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

class RecentFileList {
public:
    static constexpr unsigned capacity = 8;

    // The submenu the list is shown in and the command of its top (newest) item.
    void attach(HMENU submenu, int first_command);

    // Reads the entries stored under HKEY_CURRENT_USER\key (the key is made when missing). A value
    // that is not a string or cannot be read is passed over; the others are taken as stored.
    void load_from_registry(const wchar_t* key);
    // Replaces the stored entries with the list's, the oldest first. A list whose stored entries
    // could never be read writes nothing: it would put this run's files over ones it never saw.
    void save_to_registry(const wchar_t* key) const;

    // Moves path to the top (adding it, and dropping the oldest when the list is full).
    void add(const std::wstring& path);
    // Drops the first entry equal to path (same characters, letter case counts).
    void remove(const std::wstring& path);
    // Fills the submenu again, newest first, each item named by its file's name.
    void rebuild_menu() const;

    // The newest entry; none for an empty list.
    std::optional<std::wstring> most_recent() const;
    // The entry a menu command stands for; none for a command outside the list.
    std::optional<std::wstring> entry_for_command(int command) const;

    // Oldest first.
    const std::vector<std::wstring>& entries() const { return entries_; }

private:
    std::vector<std::wstring> entries_;
    bool read_from_store_ = false;
    HMENU submenu_ = nullptr;
    int first_command_ = 0;
};

// The menu text of a path: the part after its last separator ('/' or '\'), with '&' doubled so
// that it shows as itself.
std::wstring recent_file_menu_text(const std::wstring& path);
