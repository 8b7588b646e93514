// The registry store's contents and their text form, the registry export format:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Brenmar\Velk]
//   "Lang"=dword:00000001
//   "Last file0"="/home/user/debt.kbx"
//
// Only HKEY_CURRENT_USER is kept. Key paths are relative to it ("" is the root itself) and, like
// value names, compare without regard to case.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <string_view>
#include <vector>

struct RegistryValue {
    std::wstring name;  // "" is the key's default value
    DWORD type;
    // The bytes a query returns. Strings (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are wchar_t units
    // with their terminators; every other type keeps the bytes it was given.
    std::vector<BYTE> data;
};

struct RegistryKey {
    std::wstring path;
    std::vector<RegistryValue> values;
};

struct RegistryTree {
    std::vector<RegistryKey> keys;
};

// Two names or paths are the same when they match regardless of letter case.
bool same_registry_name(std::wstring_view a, std::wstring_view b);

// A subkey path with `\` between components, empty components dropped ("a\\b\" is "a\b").
std::wstring normalize_key_path(std::wstring_view path);

RegistryKey* find_key(RegistryTree& tree, std::wstring_view path);
// The key, created with the keys above it when missing.
RegistryKey& ensure_key(RegistryTree& tree, std::wstring_view path);
RegistryValue* find_value(RegistryKey& key, std::wstring_view name);
void set_value(RegistryKey& key, RegistryValue value);

// A value as the registry stores it from a caller's bytes: strings are cut to whole characters
// and terminated, so what is read back is always a proper string or string list.
RegistryValue make_value(std::wstring_view name, DWORD type, const BYTE* data, DWORD size);

// Whether the text is a store at all: it holds the export format's header line or a key of the
// user's root. Empty, binary, cut or foreign text is not; a store with some bad lines is.
bool is_registry_text(std::string_view text);
// Parses the text of a store (UTF-8, or UTF-16 with a byte-order mark). Lines that cannot be
// read, and sections of other roots, are skipped.
RegistryTree parse_registry(std::string_view text);
// The store's text, UTF-8.
std::string format_registry(const RegistryTree& tree);
