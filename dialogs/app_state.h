// What the whole program shares for its run: the calculation engine, the rate tables, the main
// window and the height of its soft-key bar.
#pragma once

#include "calendar/calcs.h"
#include "platform/platform.h"
#include "rates/rate_tables.h"

// The one calculation engine of the run.
Calcs& app_calcs();
// The rate lists of the rates file; empty until the main window loads them.
RateTables& app_rate_tables();
// The main window; null until it is made.
HWND main_window();
void set_main_window(HWND hwnd);
// The height of the main window's soft-key bar, which a pane leaves free when it places the keypad.
int main_menu_bar_height();
void set_main_menu_bar_height(int height);
