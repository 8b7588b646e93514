// What the device screen keeps of the user's between runs, in the program's own settings key:
// its place on the desktop and the scale the user chose.
#pragma once

#include "platform/base/win_types.h"

#include <optional>
#include <string>

class QWidget;

namespace platform::window {

// The key under HKEY_CURRENT_USER; empty (nothing is kept) until the program names it.
void set_screen_settings_key(const std::wstring& subkey);

std::optional<DWORD> read_screen_setting(LPCWSTR name);
void write_screen_setting(LPCWSTR name, DWORD value);
void remove_screen_setting(LPCWSTR name);

// Puts the screen where it was last left, when that place is still on one of the desktop's
// screens, and keeps its place from now on whenever the user moves it.
void restore_and_keep_screen_place(QWidget* screen);

}  // namespace platform::window
