// The VAT pane, also run as a modal dialog from the simple calculation.
#pragma once

#include "dialogs/key_pad.h"
#include "panes/vat_pane.h"
#include "dialogs/calc_wnd.h"

// Reads a VAT rate typed or chosen in a field: a field that holds no number, or a rate that is not
// valid, gives "Waiting real number" and the field the focus; out keeps its value then.
bool read_vat_rate(HWND dlg, int id, double& out);

class NdsDlg : public CalcWnd {
public:
    NdsDlg();
    void show(HWND parent) override;
    bool is_document() const override { return false; }
    // Refills the rate list from the new rates file; a rate field left empty takes its first rate,
    // and shown figures are worked out again from the fields.
    void data_files_reloaded() override;

    // The amount and rate handed over for a modal run; OK hands the rate in the field back in
    // nds_percent (a field without a valid rate leaves it as it was).
    double amount = 0.0;
    double nds_percent = 0.0;
    // Runs the pane's template as a modal dialog over owner, showing the figures of amount and
    // nds_percent at once. Returns what the dialog ended with (1 for OK).
    INT_PTR run_modal(HWND owner);

    // The binding: what the commands of the dialog's table call.
    void calculate(HWND dlg);
    // OK of a modal run: the rate in the field handed back, unless it is refused.
    void take_rate(HWND dlg);
    void cancel(HWND dlg);
    // The keypad beside a number field, the figures worked out from it kept in view.
    void show_keypad(HWND dlg);
    KeyPad keypad;

private:
    template <class Dialog>
    friend INT_PTR pane_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR init_dialog(HWND dlg);
    void command(HWND dlg, int id, int code);
    static void show_vat(HWND dlg, const VatShown& shown);
    static void fill_rate_list(HWND dlg);

    bool modal = false;
};
