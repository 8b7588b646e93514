// The VAT pane, also run as a modal dialog from the simple calculation.
#pragma once

#include "shell/calc_wnd.h"

class NdsDlg : public CalcWnd {
public:
    NdsDlg();
    void show(HWND parent) override;
    bool is_document() const override { return false; }

    // The amount and rate handed over for a modal run; the rate is read back after it.
    double amount = 0.0;
    double nds_percent = 0.0;
    // Runs the pane's template as a modal dialog over owner.
    INT_PTR run_modal(HWND owner);
};
