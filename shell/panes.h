// The program's six panes: static objects that live for the whole run, made on the first call
// in pane-table order (summary, simple, state tax, days, VAT, penalty).
#pragma once

#include "dialogs/calc_wnd.h"

#include <span>

std::span<CalcWnd* const> app_panes();
