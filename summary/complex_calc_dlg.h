// The summary calculation pane: a debt's history, record by record, with interest to the end date.
#pragma once

#include "shell/calc_wnd.h"

class ComplexCalcDlg : public CalcWnd {
public:
    ComplexCalcDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }
};
