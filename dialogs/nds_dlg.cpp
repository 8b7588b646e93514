// The VAT pane: its controls bound to the pane's model (panes/vat_pane), which decides the figures
// and what is refused.
#include "dialogs/nds_dlg.h"

#include "dialogs/dialog_utils.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "panes/number_reader.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <string>

namespace {

std::wstring field_text(HWND dlg, int id) {
    std::wstring text;
    return read_item_string(dlg, id, text);
}

bool field_is_blank(HWND dlg, int id) { return is_blank(field_text(dlg, id)); }

using Command = PaneCommand<NdsDlg, HWND>;
// The edit field and the combo box report focus with different codes, EN_ and CBN_, so each has
// its own pair of rows for the keypad. The buttons' rows take any code, so a menu command or
// accelerator with the same id works as well.
const Command kCommands[] = {
    {IDC_VAT_CALCULATE, kAnyCode, [](NdsDlg& p, HWND dlg) { p.calculate(dlg); }},
    {IDOK, kAnyCode, [](NdsDlg& p, HWND dlg) { p.take_rate(dlg); }},
    {IDCANCEL, kAnyCode, [](NdsDlg& p, HWND dlg) { p.cancel(dlg); }},
    {IDC_VAT_DEBT_AMOUNT, EN_SETFOCUS, [](NdsDlg& p, HWND dlg) { p.show_keypad(dlg); }},
    {IDC_VAT_DEBT_AMOUNT, EN_KILLFOCUS, [](NdsDlg& p, HWND) { p.keypad.hide(); }},
    {IDC_VAT_RATE, CBN_SETFOCUS, [](NdsDlg& p, HWND dlg) { p.show_keypad(dlg); }},
    {IDC_VAT_RATE, CBN_KILLFOCUS, [](NdsDlg& p, HWND) { p.keypad.hide(); }},
};

}  // namespace

bool read_vat_rate(HWND dlg, int id, double& out) {
    // Works on a local copy, so that out is written only after both the reading and the range
    // check have passed.
    double rate = out;
    if (!read_number(dlg, id, rate)) return false;
    if (!vat_rate_valid(rate)) {
        refuse_number(dlg, id);
        return false;
    }
    out = rate;
    return true;
}

NdsDlg::NdsDlg() : CalcWnd(4, Message::VatCalculation) {}

void NdsDlg::show(HWND parent) {
    // The flag may be left over from an earlier modal run. It is cleared only when no window
    // lives, because a living one still depends on it for OK, Cancel and the keypad.
    if (!hwnd || !IsWindow(hwnd)) modal = false;
    show_pane_dialog(*this, IDD_VAT, parent, pane_dialog_proc<NdsDlg>);
}

INT_PTR NdsDlg::run_modal(HWND owner) {
    // Set before the dialog is made, since init_dialog already chooses the menu bar and the
    // starting figures by it.
    modal = true;
    return run_pane_dialog_modal(IDD_VAT, owner, pane_dialog_proc<NdsDlg>, *this);
}

void NdsDlg::data_files_reloaded() {
    if (!hwnd || !IsWindow(hwnd)) return;
    // Emptying the list empties the field too: the rate the user left there is put back.
    const std::wstring rate = field_text(hwnd, IDC_VAT_RATE);
    // The member function, which takes the pane's window and refills its rate combo from the rates
    // now loaded.
    fill_rate_list(hwnd);
    set_item_text(hwnd, IDC_VAT_RATE, rate.c_str());
    const std::vector<double>& rates = app_rate_tables().vat_rates;
    if (field_is_blank(hwnd, IDC_VAT_RATE) && !rates.empty()) set_item_figure(hwnd, IDC_VAT_RATE, rates.front(), FigureKind::Rate);
    // A blank VAT field means no result is on show, so none is made up here.
    if (field_is_blank(hwnd, IDC_VAT_SUM)) return;
    // Worked out from the fields as they now read, including a rate just put in above. If the
    // amount or rate is refused, the old figures stay and no message appears, as the user did not
    // ask for a calculation.
    const VatFigures figures = read_vat_figures(field_text(hwnd, IDC_VAT_DEBT_AMOUNT), field_text(hwnd, IDC_VAT_RATE));
    if (figures.refused == VatRefused::Nothing) show_vat(hwnd, vat_shown(figures.amount, figures.rate));
}

INT_PTR NdsDlg::init_dialog(HWND dlg) {
    start_pane_dialog(dlg, modal, title());
    // The list is filled before the rate is set, because filling it empties the combo's field too.
    fill_rate_list(dlg);
    attach_edit_menus(dlg, {IDC_VAT_RATE, IDC_VAT_DEBT_AMOUNT, IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT});
    if (modal) {
        set_item_figure(dlg, IDC_VAT_RATE, nds_percent, FigureKind::Rate);
        set_item_figure(dlg, IDC_VAT_DEBT_AMOUNT, amount);
        // What was handed over is shown as it is: a rate that cannot be used shows "—" at once,
        // and the message waits for the user's own Calculation.
        show_vat(dlg, vat_shown(amount, nds_percent));
    } else if (const std::vector<double>& rates = app_rate_tables().vat_rates; !rates.empty()) {
        // As a pane it starts with the first rate of the rates file and no figures; with no rates
        // the field is not set.
        set_item_figure(dlg, IDC_VAT_RATE, rates.front(), FigureKind::Rate);
    }
    return TRUE;
}

void NdsDlg::command(HWND dlg, int id, int code) { run_command(kCommands, *this, id, code, dlg); }

void NdsDlg::show_vat(HWND dlg, const VatShown& shown) {
    set_item_text(dlg, IDC_VAT_SUM, shown.vat.c_str());
    set_item_text(dlg, IDC_VAT_DEBT_WITHOUT_VAT, shown.without_vat.c_str());
}

// The leading :: below is needed: without it the name would find this member, which hides the free
// function.
void NdsDlg::fill_rate_list(HWND dlg) {
    ::fill_rate_list(GetDlgItem(dlg, IDC_VAT_RATE), app_rate_tables().vat_rates);
}

// Either both results are replaced or neither: a refused amount or rate sends the user to the
// field at fault and leaves the earlier figures on show.
void NdsDlg::calculate(HWND dlg) {
    const VatFigures figures = read_vat_figures(field_text(dlg, IDC_VAT_DEBT_AMOUNT), field_text(dlg, IDC_VAT_RATE));
    switch (figures.refused) {
    case VatRefused::Amount: refuse_number(dlg, IDC_VAT_DEBT_AMOUNT); return;
    case VatRefused::Rate: refuse_number(dlg, IDC_VAT_RATE); return;
    case VatRefused::Nothing: show_vat(dlg, vat_shown(figures.amount, figures.rate)); return;
    }
}

void NdsDlg::take_rate(HWND dlg) {
    // The pane has the same template and so the same OK command, but no caller waiting for a rate.
    if (!modal) return;
    // The accepted rate is written straight into nds_percent, where the caller of run_modal reads
    // it. A refusal keeps the dialog open.
    if (take_vat_rate(field_text(dlg, IDC_VAT_RATE), nds_percent) == VatRateTaken::Refused) {
        refuse_number(dlg, IDC_VAT_RATE);
        return;
    }
    EndDialog(dlg, IDOK);
}

void NdsDlg::show_keypad(HWND dlg) { show_keypad_for_focus(keypad, dlg, modal, {IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT}); }

void NdsDlg::cancel(HWND dlg) {
    // EndDialog is for modal dialogs only, so in the pane Cancel does nothing.
    if (modal) EndDialog(dlg, IDCANCEL);
}
