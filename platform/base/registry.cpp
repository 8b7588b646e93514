// The registry calls over HKEY_CURRENT_USER, kept in the per-user store file. Reads come from
// the file as last read or written, which is read again once the file has been replaced or
// changed since; every change goes through a locked read-merge-write of the file.
#include "platform/base/base_api.h"
#include "platform/base/registry_store.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex reg_mutex;
std::map<HKEY, std::wstring> open_keys;  // handle -> key path
ULONG_PTR last_handle = 0;
DWORD store_faults = 0;

// The store as this process knows it: the file as last read or written.
struct Snapshot {
    bool valid = false;
    std::string path;
    StoreIdentity identity;
    RegistryTree tree;
} snapshot;

// The damaged store last counted as a fault: the same file met again, by a read or by the write
// that replaces it, is the same loss and is told of once.
struct CountedDamage {
    std::string path;
    StoreIdentity identity;
} counted_damage;

void count_damage(const std::string& path, const StoreIdentity& identity) {
    if (counted_damage.path == path && counted_damage.identity == identity) return;
    counted_damage = {path, identity};
    ++store_faults;
}

// The store as the file holds it now. A file that cannot be read now leaves the tree as it was last known: the program goes on with
// the settings it has instead of falling back to the defaults halfway through a run.
RegistryTree& current_tree() {
    const std::string path = registry_file_path();
    const StoreIdentity id = store_identity(path);
    if (!snapshot.valid || snapshot.path != path || !(snapshot.identity == id)) {
        bool damaged = false;
        if (auto tree = read_registry_file(path, &damaged)) {
            snapshot.tree = std::move(*tree);
            // The settings were lost, though the store can be written again: the user is told.
            if (damaged) count_damage(path, id);
        } else {
            ++store_faults;
            if (snapshot.path != path) snapshot.tree = {};
        }
        snapshot.path = path;
        snapshot.identity = id;
        snapshot.valid = true;
    }
    return snapshot.tree;
}

// A change merged into the file under its lock. What was written becomes the snapshot, so reads
// after a write need not read the file back. A store that refused the change (it could not be
// read, or not be written) counts as a fault; a change that refused itself does not.
LONG update(const std::function<LONG(RegistryTree&)>& change) {
    const std::string path = registry_file_path();
    const StoreIdentity before = store_identity(path);
    bool change_refused = false;
    bool damaged = false;
    RegistryTree written;
    StoreIdentity identity;
    const LONG rc = update_registry_file(
        path,
        [&](RegistryTree& tree) {
            const LONG own = change(tree);
            change_refused = own != ERROR_SUCCESS;
            if (!change_refused) written = tree;
            return own;
        },
        &identity, &damaged);
    if (damaged) count_damage(path, before);
    if (rc == ERROR_SUCCESS) {
        snapshot = {true, path, identity, std::move(written)};
    } else if (!change_refused) {
        ++store_faults;
        // The next read takes the file as it is now; failing that, the tree as last known.
        snapshot.valid = false;
    }
    return rc;
}

bool key_path(HKEY key, std::wstring& path) {
    if (key == HKEY_CURRENT_USER) {
        path.clear();
        return true;
    }
    const auto it = open_keys.find(key);
    if (it == open_keys.end()) return false;
    path = it->second;
    return true;
}

std::wstring subkey_path(const std::wstring& base, LPCWSTR subkey) {
    const std::wstring sub = normalize_key_path(subkey ? subkey : L"");
    if (base.empty()) return sub;
    return sub.empty() ? base : base + L"\\" + sub;
}

// A line break in a name would end its line in the store's text, so such names cannot be kept.
bool storable_name(std::wstring_view name) {
    return name.find_first_of(L"\r\n") == std::wstring_view::npos;
}

HKEY new_handle(const std::wstring& path) {
    // Handles are tokens, never dereferenced; they stay clear of the predefined root's value.
    last_handle += 0x10;
    const HKEY h = reinterpret_cast<HKEY>(last_handle);
    open_keys[h] = path;
    return h;
}

}  // namespace

LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard lock(reg_mutex);
    std::wstring base;
    if (!key_path(root, base)) return ERROR_INVALID_HANDLE;
    const std::wstring path = subkey_path(base, subkey);
    RegistryTree& tree = current_tree();
    if (!path.empty() && !find_key(tree, path)) return ERROR_FILE_NOT_FOUND;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY result,
                     LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard lock(reg_mutex);
    std::wstring base;
    if (!key_path(root, base)) return ERROR_INVALID_HANDLE;
    const std::wstring path = subkey_path(base, subkey);
    if (!storable_name(path)) return ERROR_INVALID_PARAMETER;
    bool existed = path.empty() || find_key(current_tree(), path);
    if (!existed) {
        const LONG rc = update([&](RegistryTree& tree) {
            existed = find_key(tree, path) != nullptr;
            if (!existed) ensure_key(tree, path);
            return ERROR_SUCCESS;
        });
        if (rc != ERROR_SUCCESS) return rc;
    }
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!key_path(key, path)) return ERROR_INVALID_HANDLE;
    RegistryKey* k = find_key(current_tree(), path);
    const RegistryValue* v = k ? find_value(*k, name ? name : L"") : nullptr;
    if (!v) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->type;
    const auto needed = static_cast<DWORD>(v->data.size());
    if (!size) return ERROR_SUCCESS;
    const DWORD room = *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed) std::memcpy(data, v->data.data(), needed);
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    const std::wstring value_name = name ? name : L"";
    if (!storable_name(value_name)) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!key_path(key, path)) return ERROR_INVALID_HANDLE;
    RegistryValue value = make_value(value_name, type, data, size);
    return update([&](RegistryTree& tree) {
        set_value(ensure_key(tree, path), std::move(value));
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
    const std::wstring value_name = name ? name : L"";
    std::lock_guard lock(reg_mutex);
    std::wstring path;
    if (!key_path(key, path)) return ERROR_INVALID_HANDLE;
    return update([&](RegistryTree& tree) {
        RegistryKey* k = find_key(tree, path);
        const RegistryValue* v = k ? find_value(*k, value_name) : nullptr;
        if (!v) return ERROR_FILE_NOT_FOUND;
        k->values.erase(k->values.begin() + (v - k->values.data()));
        return ERROR_SUCCESS;
    });
}

DWORD registry_store_faults() {
    std::lock_guard lock(reg_mutex);
    return store_faults;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    std::lock_guard lock(reg_mutex);
    return open_keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
