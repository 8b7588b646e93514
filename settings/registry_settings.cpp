/*
 * Reads and writes integer settings, opening and closing the key within each call so that no
 * handle is held between calls. A read fetches the raw bytes into a fixed buffer and decodes them
 * by the stored type, text going through leading_integer. A write tries to open the key first and
 * creates it when that fails.
 */
#include "settings/registry_settings.h"

#include "platform/base/base_api.h"

#include <climits>
#include <cstring>
#include <cwctype>

namespace {

bool is_empty(LPCWSTR s) {
    return !s || !*s;
}

// _wtol on a buffer that may lack its terminator: leading blanks, an optional sign, then decimal
// digits; 0 when there are none. A number beyond the int range saturates instead of overflowing.
int leading_integer(const wchar_t* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is consumed, so "--5" has no digits after it and gives 0.
    if (i < length && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Stopping here keeps the next multiplication from overflowing. 2147483648 itself must
        // still pass, because with a minus sign it is INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int reg_get_int(HKEY root, LPCWSTR subkey, LPCWSTR name, int def) {
    if (is_empty(subkey) || is_empty(name)) return def;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey, 0, 0, &key) != ERROR_SUCCESS) return def;
    BYTE buffer[512] = {};
    DWORD type = REG_DWORD;
    DWORD size = sizeof buffer;
    // size goes in as the buffer's capacity and comes back as the stored byte count, which limits
    // the text parsed below. A value over 512 bytes fails here and yields def.
    const LONG rc = RegQueryValueExW(key, name, nullptr, &type, buffer, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return def;
    switch (type) {
        case REG_DWORD: {
            DWORD v = 0;
            std::memcpy(&v, buffer, sizeof v);
            return static_cast<int>(v);
        }
        case REG_SZ:
        case REG_EXPAND_SZ: {
            wchar_t text[sizeof buffer / sizeof(wchar_t)];
            std::memcpy(text, buffer, sizeof text);
            return leading_integer(text, size / sizeof(wchar_t));
        }
        default:
            return def;
    }
}

bool reg_set_dword(HKEY root, LPCWSTR subkey, LPCWSTR name, DWORD value) {
    if (is_empty(subkey) || is_empty(name)) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey, 0, 0, &key) != ERROR_SUCCESS &&
        RegCreateKeyExW(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, 0, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}
