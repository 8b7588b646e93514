// New, Open, Save and Save As, the save-changes prompt, and opening a file from the recent-files
// list or at start-up.
#pragma once

#include "shell/shell_state.h"

#include <string>

// Asks "Save changes?" for a modified pane, made current first. True when the calling operation
// must stop: the user cancelled, or asked to save and the save did not happen (the pane was not
// ready, the Save As dialog was cancelled, the file could not be written).
bool confirm_save(ShellState& shell, CalcWnd& pane);

void new_command(ShellState& shell);
// Save and Save As of the current pane; true when the file was written.
bool save_command(ShellState& shell);
bool save_as_command(ShellState& shell);
void open_command(ShellState& shell);
// Opens the file as Open does once the user has chosen it.
void open_chosen_file(ShellState& shell, const std::wstring& path);
// Commands 45000 and up: the recent file the command stands for.
void open_recent_command(ShellState& shell, int command);
// The file named at start (any path, taken from the working folder), else the newest recent file.
void open_startup_file(ShellState& shell, const std::wstring& path);
// A path named on the command line, made absolute from the working folder.
std::wstring path_from_working_folder(const std::wstring& path);

// The file error box: the code's text, "Error", over the main window; a file that cannot be
// opened or has the wrong format is named on the line below.
void show_file_error(const ShellState& shell, int code, const std::wstring& path = {});
