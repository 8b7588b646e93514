// The menu's check marks and enabling: they follow the current pane, the stored language and the
// law setting.
#pragma once

#include "shell/shell_state.h"

// Checks the current pane's item in the Calculation menu and enables "Calculation settings...",
// "Key rate periods...", "Report...", "New", "Save" and "Save As..." as the pane allows.
void update_menu_state(const ShellState& shell);
// Checks the item of the stored language (0 English, 1 Russian) and clears the other.
void check_language_item(const ShellState& shell, int language);
// Checks "Russian Law" when the setting is 1, clears it otherwise.
void check_law_item(const ShellState& shell, int setting);
// Puts the "State tax" item at position 2 of the Calculation menu under Russian law and takes it
// out otherwise.
void update_state_tax_item(const ShellState& shell, bool russian_law);
