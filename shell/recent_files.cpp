#include "shell/recent_files.h"

#include "platform/base/path_parts.h"

#include <algorithm>
#include <cwchar>

namespace {

std::wstring value_name(unsigned index) { return L"Last file" + std::to_wstring(index); }

// The text of a string value of any length, or none when the value is missing, is no string or
// cannot be read.
std::optional<std::wstring> read_string_value(HKEY key, const std::wstring& name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD room = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &room) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    std::wstring value(text.data());  // up to the first terminator
    if (value.empty()) return std::nullopt;
    return value;
}

bool value_exists(HKEY key, const std::wstring& name) {
    return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND;
}

// Every slot holds what the list would write there: its entries in order, then nothing.
bool stored_as(HKEY key, const std::vector<std::wstring>& entries) {
    for (unsigned i = 0; i < RecentFileList::capacity; ++i) {
        const std::wstring name = value_name(i);
        if (i < entries.size() ? read_string_value(key, name) != entries[i] : value_exists(key, name)) return false;
    }
    return true;
}

}  // namespace

void RecentFileList::attach(HMENU submenu, int first_command) {
    submenu_ = submenu;
    first_command_ = first_command;
}

void RecentFileList::load_from_registry(const wchar_t* key) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, 0, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return;
    read_from_store_ = true;
    entries_.clear();
    for (unsigned i = 0; i < capacity; ++i)
        if (auto path = read_string_value(opened, value_name(i))) entries_.push_back(std::move(*path));
    RegCloseKey(opened);
}

void RecentFileList::save_to_registry(const wchar_t* key) const {
    if (!read_from_store_) return;
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, 0, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return;
    // A list the store already holds is not written again (at the end of every run, mostly).
    if (stored_as(opened, entries_)) {
        RegCloseKey(opened);
        return;
    }
    // Every slot is cleared, not only up to the first gap: a damaged slot must not outlive the list.
    for (unsigned i = 0; i < capacity; ++i) RegDeleteValueW(opened, value_name(i).c_str());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::wstring& path = entries_[i];
        const auto bytes = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
        RegSetValueExW(opened, value_name(static_cast<unsigned>(i)).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(path.c_str()), bytes);
    }
    RegCloseKey(opened);
}

void RecentFileList::add(const std::wstring& path) {
    remove(path);
    while (entries_.size() >= capacity) entries_.erase(entries_.begin());
    entries_.push_back(path);
    rebuild_menu();
}

void RecentFileList::remove(const std::wstring& path) {
    if (auto found = std::ranges::find(entries_, path); found != entries_.end()) entries_.erase(found);
    rebuild_menu();
}

void RecentFileList::rebuild_menu() const {
    if (!submenu_) return;
    while (DeleteMenu(submenu_, 0, MF_BYPOSITION)) {
    }
    int command = first_command_;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        AppendMenuW(submenu_, MF_STRING, static_cast<UINT_PTR>(command++), recent_file_menu_text(*entry).c_str());
}

std::optional<std::wstring> RecentFileList::most_recent() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.back();
}

std::optional<std::wstring> RecentFileList::entry_for_command(int command) const {
    const long index = static_cast<long>(entries_.size()) - 1 - (static_cast<long>(command) - first_command_);
    if (command < first_command_ || index < 0) return std::nullopt;
    return entries_[static_cast<std::size_t>(index)];
}

std::wstring recent_file_menu_text(const std::wstring& path) {
    std::wstring text;
    for (wchar_t c : file_name_of(path)) {
        if (c == L'&') text += L'&';
        text += c;
    }
    return text;
}
