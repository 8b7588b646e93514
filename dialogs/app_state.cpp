/*
 * Keeps the shared state behind functions: the two objects are built on their first call, the
 * handle and height stay null and 0 until set.
 */
#include "dialogs/app_state.h"

namespace {
HWND g_main_window = nullptr;
int g_menu_bar_height = 0;
}  // namespace

Calcs& app_calcs() {
    static Calcs calcs;
    return calcs;
}

RateTables& app_rate_tables() {
    static RateTables tables;
    return tables;
}

HWND main_window() { return g_main_window; }
void set_main_window(HWND hwnd) { g_main_window = hwnd; }
int main_menu_bar_height() { return g_menu_bar_height; }
void set_main_menu_bar_height(int height) { g_menu_bar_height = height; }
