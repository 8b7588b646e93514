// The non-window services of the platform: registry, clock, module path, the message-box entry
// point and files opened by wide path. The engine and the command-line front end need no more.
#pragma once

#include "platform/base/win_types.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Registry (HKEY_CURRENT_USER only; kept in a per-user store file).
LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD options, REGSAM sam, PHKEY result);
LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD reserved, LPWSTR class_name, DWORD options,
                     REGSAM sam, void* security, PHKEY result, LPDWORD disposition);
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
LONG RegCloseKey(HKEY key);
// How often since the process started the store file was there but could not be read, or a
// change could not be written to it (a missing file is no fault), or the file was no store at
// all and its settings were lost (it is kept as "<store>.damaged"). A store that cannot be read
// keeps answering with what was last read of it; the program tells its user from this count
// that its settings cannot be kept.
DWORD registry_store_faults();

// The current time in UTC.
void GetSystemTime(SYSTEMTIME* out);
// The current time in the user's time zone (TZ, else the system's); a fixed test time is taken
// as UTC and converted.
void GetLocalTime(SYSTEMTIME* out);

// The full path of the running executable (module must be null). Returns the length copied.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// The window that is active now; null until the window layer provides one.
HWND GetActiveWindow();

// Shows a message box and returns the button pressed. Until the window layer installs its
// presenter, the text goes to standard error and the default button is answered.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Opens a file by wide path, with the C library's mode letters ("r", "w", "rb", ...).
std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
// A wide path as the file system takes it: `\` becomes `/` and the text UTF-8, as _wfopen opens it.
std::string native_path(std::wstring_view path);

// The executable's folder, without a trailing separator.
std::wstring module_directory();

// The window layer shows message boxes by installing its presenter; an empty function restores
// the standard-error fallback.
using MessageBoxPresenter = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;
void set_message_box_presenter(MessageBoxPresenter presenter);

// The window layer tells which window is active; an empty function makes it null again.
using ActiveWindowProvider = std::function<HWND()>;
void set_active_window_provider(ActiveWindowProvider provider);
