// The VAT pane, also run as a modal dialog from the simple calculation.
#pragma once

#include "dialogs/key_pad.h"
#include "shell/calc_wnd.h"

#include <optional>

// A VAT rate leaves something to divide an amount by (100 + rate above 0) and is a finite number.
bool vat_rate_valid(double rate);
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

private:
    struct Figures {
        double amount = 0.0;
        double rate = 0.0;
    };

    template <class Dialog>
    friend INT_PTR pane_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR init_dialog(HWND dlg);
    void command(HWND dlg, int id, int code);
    // Reads the amount (an empty field counts as 0) and the rate; with_messages false says
    // nothing and moves no focus.
    static std::optional<Figures> read_figures(HWND dlg, bool with_messages);
    static void show_vat(HWND dlg, const Figures& figures);
    static void fill_rate_list(HWND dlg);
    void calculate(HWND dlg);
    void take_rate(HWND dlg);

    bool modal = false;
    KeyPad keypad;
};
