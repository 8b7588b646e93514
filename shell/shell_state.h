// What the main window keeps for the run: its soft-key bar and the two menus it drops, the panes
// and their manager, and the recent-files list. One instance, made with the main window.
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
};

ShellState& shell_state();
