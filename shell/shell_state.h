// What the main window keeps for the run: its soft-key bar and the two menus it drops, the panes
// and their manager, the recent-files list, and whether the user was told that the settings
// cannot be kept. One instance, made with the main window.
#pragma once

#include "shell/calc_manager.h"
#include "shell/recent_files.h"

#include <memory>
#include <span>

struct ShellState {
    HWND main = nullptr;
    HWND menu_bar = nullptr;
    HMENU file_menu = nullptr;         // the "Menu" soft key's popup
    HMENU calculation_menu = nullptr;  // the "Calculation" soft key's popup
    std::span<CalcWnd* const> panes;   // in pane-table order; not owned
    std::unique_ptr<CalcManager> manager;
    RecentFileList recent;
    DWORD store_faults_before = 0;       // the settings store's faults when the window was made
    bool told_settings_not_kept = false;
};

ShellState& shell_state();
