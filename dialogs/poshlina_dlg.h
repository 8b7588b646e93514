// The state-tax pane, also run as a modal dialog over another calculator.
#pragma once

#include "dialogs/key_pad.h"
#include "calendar/calc_date.h"
#include "dialogs/calc_wnd.h"

#include <optional>


class PoshlinaDlg : public CalcWnd {
public:
    PoshlinaDlg();
    void show(HWND parent) override;
    bool is_document() const override { return false; }

    // The claim price shown when the dialog runs modally.
    double price = 0.0;
    // The filing date the dialog opens with; none: today where the user is.
    std::optional<CalcDate> filing_date;
    // Runs the pane's template as a modal dialog over owner, showing the fees of price at once;
    // nothing is handed back. Returns what the dialog ended with (1 for OK).
    INT_PTR run_modal(HWND owner);

    // The binding: what the commands of the dialog's table call.
    // Reads the price (with the message when it is not a number) and shows its fees.
    void calculate(HWND dlg);
    void show_keypad(HWND dlg);
    void end_modal(HWND dlg, int id);
    KeyPad keypad;

private:
    template <class Dialog>
    friend INT_PTR pane_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR init_dialog(HWND dlg);
    void command(HWND dlg, int id, int code);
    // The fees of the scale in force on the picker's filing date, and only that scale's fields.
    void show_fees(HWND dlg) const;

    bool modal = false;
};
