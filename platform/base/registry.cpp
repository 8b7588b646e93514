// The registry calls over HKEY_CURRENT_USER. First cut: values live for the run only.
#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct Value {
    DWORD type;
    std::vector<BYTE> data;
};

std::mutex reg_mutex;
std::map<std::wstring, std::map<std::wstring, Value>> keys;
std::map<HKEY, std::wstring> open_keys;
std::string registry_file;

bool path_of(HKEY key, std::wstring& out) {
    if (key == HKEY_CURRENT_USER) {
        out.clear();
        return true;
    }
    auto it = open_keys.find(key);
    if (it == open_keys.end()) return false;
    out = it->second;
    return true;
}

HKEY new_handle(const std::wstring& path) {
    static ULONG_PTR next = 0x1000;
    HKEY h = reinterpret_cast<HKEY>(next += 0x10);
    open_keys[h] = path;
    return h;
}

std::wstring join(const std::wstring& base, LPCWSTR sub) {
    if (!sub || !*sub) return base;
    return base.empty() ? std::wstring(sub) : base + L"\\" + sub;
}

}  // namespace

LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(reg_mutex);
    std::wstring base;
    if (!path_of(root, base)) return ERROR_INVALID_HANDLE;
    const std::wstring path = join(base, subkey);
    if (!path.empty() && !keys.count(path)) return ERROR_FILE_NOT_FOUND;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY result,
                     LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(reg_mutex);
    std::wstring base;
    if (!path_of(root, base)) return ERROR_INVALID_HANDLE;
    const std::wstring path = join(base, subkey);
    const bool existed = keys.count(path) != 0;
    keys[path];
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!path_of(key, path)) return ERROR_INVALID_HANDLE;
    auto k = keys.find(path);
    if (k == keys.end()) return ERROR_FILE_NOT_FOUND;
    auto v = k->second.find(name ? name : L"");
    if (v == k->second.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->second.type;
    const auto needed = static_cast<DWORD>(v->second.data.size());
    if (data && !size) return ERROR_INVALID_PARAMETER;
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    const DWORD room = *size;
    *size = needed;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed) std::memcpy(data, v->second.data.data(), needed);
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!path_of(key, path)) return ERROR_INVALID_HANDLE;
    keys[path][name ? name : L""] = Value{type, std::vector<BYTE>(data, data + size)};
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!path_of(key, path)) return ERROR_INVALID_HANDLE;
    auto k = keys.find(path);
    if (k == keys.end() || !k->second.erase(name ? name : L"")) return ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    std::lock_guard lock(reg_mutex);
    return open_keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace test_hooks {

void set_registry_file(const std::string& path) {
    std::lock_guard lock(reg_mutex);
    registry_file = path;
    keys.clear();
}

}  // namespace test_hooks
