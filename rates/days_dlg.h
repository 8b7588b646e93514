// The days calculation pane, also run as a modal dialog from the simple calculation.
#pragma once

#include "shell/calc_wnd.h"
#include "rates/days_calc.h"

class DaysDlg : public CalcWnd {
public:
    DaysDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }

    DaysCalc calc;
    // Runs the pane's template as a modal dialog over owner; the caller sets calc before and
    // reads it back after (its result included).
    INT_PTR run_days_dialog(HWND owner);
};
