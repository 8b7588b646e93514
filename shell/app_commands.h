// The language and law switches, Help, the two service files and the About box.
#pragma once

#include "shell/shell_state.h"

// Stores the chosen language (0 English, 1 Russian) for the next start; the restart notice says
// so when it was stored and differs from the running language.
void language_command(ShellState& shell, int language);
// Switches the Russian law on or off: the data files are read again and every pane refreshed.
// The command (wp, lp) is passed on to the current pane.
void law_command(ShellState& shell, WPARAM wp, LPARAM lp);
void help_command(const ShellState& shell);
// "Day transfer" (the holidays file) and "Rates": the user's copy, opened for editing.
void service_file_command(const ShellState& shell, bool holidays);
void about_command(const ShellState& shell);

// The restart notice: changes apply at the next start.
void show_restart_notice(const ShellState& shell);
// Once a run, when the settings store could not be read or written since the main window was
// made: the notice that settings cannot be kept. Later faults say nothing more.
void tell_if_settings_not_kept(ShellState& shell);
// Opens a file or folder with the desktop's application for it; "Can't open file" when that fails.
void open_with_desktop(const ShellState& shell, const std::wstring& path);
