// The record editor's "Debt" page: direction, date, amount and the rate, shown per year, per
// month and per day at once.
#pragma once

#include "platform/platform.h"

// The page's dialog procedure; its page record carries the summary pane.
INT_PTR debt_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
