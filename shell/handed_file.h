// A calculation file opened from the desktop while Tallimo runs: the second start hands its path
// to the running copy, which opens it as the Open command opens a file the user chose (the
// save-changes prompt first). The path travels as UTF-8 in WM_COPYDATA, which only the main
// window takes from other copies.
#pragma once

#include "shell/shell_state.h"

#include <string>

// WM_COPYDATA's number for a handed file.
constexpr ULONG_PTR kHandedFileData = 0x4B4258;  // "KBX"
// What the main window posts itself to open a file that had to wait for a modal dialog.
constexpr UINT kOpenWaitingFile = WM_USER + 1;

// The second start's side: the path as it was given (taken from this start's working folder);
// true when the running copy took it.
bool hand_file_to(HWND running, const std::wstring& path);

// The running copy's side, for WM_COPYDATA: false for a block that names no file. While a modal
// dialog runs, the file waits until the main window is enabled again (WM_ENABLE).
bool take_handed_file(ShellState& shell, const COPYDATASTRUCT& block);
void main_window_enabled(ShellState& shell, bool enabled);
void open_waiting_file(ShellState& shell);
