// The simple calculation pane: the interest on one amount over one period.
#pragma once

#include "shell/calc_wnd.h"

class SimpleCalcDlg : public CalcWnd {
public:
    SimpleCalcDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }
};
