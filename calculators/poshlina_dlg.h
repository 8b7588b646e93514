// The state-tax pane, also run as a modal dialog over another calculator.
#pragma once

#include "shell/calc_wnd.h"

class PoshlinaDlg : public CalcWnd {
public:
    PoshlinaDlg();
    void show(HWND parent) override;
    bool is_document() const override { return false; }

    // The claim price shown when the dialog runs modally.
    double price = 0.0;
    // Runs the pane's template as a modal dialog over owner.
    INT_PTR run_modal(HWND owner);
};
