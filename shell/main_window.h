// The main window (class "VELK", title "Tallimo"): the soft-key bar with the two menus, the five
// panes inside it, and the dispatch of every menu command.
#pragma once

#include "dialogs/calc_wnd.h"

#include <span>

// The window class "VELK" and the title "Tallimo", as a second start looks for them.
const wchar_t* main_window_class();
const wchar_t* main_window_title();
// Registers the window class once; true when it is registered.
bool register_main_window_class();
// Makes the main window over these panes (in pane-table order, outliving the window). The whole
// start-up runs inside: the soft-key bar, the data files, the pane manager with the summary pane
// current, the recent files and the menu's marks. Null when no window could be made.
HWND create_main_window(std::span<CalcWnd* const> panes);
LRESULT main_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
