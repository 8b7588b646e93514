// The two registry accessors for the program's integer settings. They never report errors:
// a read falls back to the default, a write answers false.
#pragma once

#include "platform/base/win_types.h"

// The key under HKEY_CURRENT_USER that holds the program's settings.
inline constexpr const wchar_t* kProgramKey = L"Software\\Brenmar\\Velk";

// The integer stored under root\subkey, value name: a REG_DWORD as stored, a REG_SZ or
// REG_EXPAND_SZ by its leading decimal integer (0 when the text has none); `def` for any other
// type, a missing key or value, or a null or empty subkey or name.
int reg_get_int(HKEY root, LPCWSTR subkey, LPCWSTR name, int def);

// Stores value as a REG_DWORD under root\subkey, creating the key when needed; true on success.
bool reg_set_dword(HKEY root, LPCWSTR subkey, LPCWSTR name, DWORD value);
