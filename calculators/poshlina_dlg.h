// The state-tax pane, also run as a modal dialog over another calculator.
#pragma once

#include "calculators/key_pad.h"
#include "shell/calc_wnd.h"

class PoshlinaDlg : public CalcWnd {
public:
    PoshlinaDlg();
    void show(HWND parent) override;
    bool is_document() const override { return false; }

    // The claim price shown when the dialog runs modally.
    double price = 0.0;
    // Runs the pane's template as a modal dialog over owner, showing the fees of price at once;
    // nothing is handed back. Returns what the dialog ended with (1 for OK).
    INT_PTR run_modal(HWND owner);

private:
    template <class Dialog>
    friend INT_PTR pane_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR init_dialog(HWND dlg);
    void command(HWND dlg, int id, int code);
    // Reads the price (with the message when it is not a number) and shows its fees.
    void calculate(HWND dlg);
    void show_fees(HWND dlg) const;
    void price_focus_changed(HWND dlg, int code);

    bool modal = false;
    KeyPad keypad;
};
