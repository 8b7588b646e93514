#include "dialogs/nds_dlg.h"

#include "dialogs/pane_dialog.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"

#include <cmath>
#include <string>

namespace {

// The field holds nothing but blanks.
bool field_is_empty(HWND dlg, int id) {
    std::wstring text;
    return read_item_string(dlg, id, text).find_first_not_of(L" \t") == std::wstring::npos;
}

}  // namespace

bool vat_rate_valid(double rate) { return std::isfinite(rate) && 100 + rate > 0; }

bool read_vat_rate(HWND dlg, int id, double& out) {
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
    if (!hwnd || !IsWindow(hwnd)) modal = false;
    show_pane_dialog(*this, IDD_VAT, parent, pane_dialog_proc<NdsDlg>);
}

INT_PTR NdsDlg::run_modal(HWND owner) {
    modal = true;
    return run_pane_dialog_modal(IDD_VAT, owner, pane_dialog_proc<NdsDlg>, *this);
}

void NdsDlg::data_files_reloaded() {
    if (!hwnd || !IsWindow(hwnd)) return;
    // Emptying the list empties the field too: the rate the user left there is put back.
    std::wstring rate;
    read_item_string(hwnd, IDC_VAT_RATE, rate);
    fill_rate_list(hwnd);
    set_item_text(hwnd, IDC_VAT_RATE, rate.c_str());
    const std::vector<double>& rates = app_rate_tables().vat_rates;
    if (field_is_empty(hwnd, IDC_VAT_RATE) && !rates.empty()) set_item_figure(hwnd, IDC_VAT_RATE, rates.front(), FigureKind::Rate);
    if (field_is_empty(hwnd, IDC_VAT_SUM)) return;
    if (const auto figures = read_figures(hwnd, false)) show_vat(hwnd, *figures);
}

INT_PTR NdsDlg::init_dialog(HWND dlg) {
    start_pane_dialog(dlg, modal, title());
    fill_rate_list(dlg);
    attach_edit_menus(dlg, {IDC_VAT_RATE, IDC_VAT_DEBT_AMOUNT, IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT});
    if (modal) {
        set_item_figure(dlg, IDC_VAT_RATE, nds_percent, FigureKind::Rate);
        set_item_figure(dlg, IDC_VAT_DEBT_AMOUNT, amount);
        // What was handed over is shown as it is: a rate that cannot be used shows "—" at once,
        // and the message waits for the user's own Calculation.
        show_vat(dlg, {amount, nds_percent});
    } else if (const std::vector<double>& rates = app_rate_tables().vat_rates; !rates.empty()) {
        set_item_figure(dlg, IDC_VAT_RATE, rates.front(), FigureKind::Rate);
    }
    return TRUE;
}

void NdsDlg::command(HWND dlg, int id, int code) {
    if ((id == IDC_VAT_DEBT_AMOUNT && code == EN_SETFOCUS) || (id == IDC_VAT_RATE && code == CBN_SETFOCUS))
        show_keypad_for_focus(keypad, dlg, modal, {IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT});
    if ((id == IDC_VAT_DEBT_AMOUNT && code == EN_KILLFOCUS) || (id == IDC_VAT_RATE && code == CBN_KILLFOCUS))
        keypad.hide();
    switch (id) {
    case IDC_VAT_CALCULATE:
        calculate(dlg);
        break;
    case IDOK:
        if (modal) take_rate(dlg);
        break;
    case IDCANCEL:
        if (modal) EndDialog(dlg, IDCANCEL);
        break;
    }
}

std::optional<NdsDlg::Figures> NdsDlg::read_figures(HWND dlg, bool with_messages) {
    Figures figures;
    if (with_messages) {
        if (!field_is_empty(dlg, IDC_VAT_DEBT_AMOUNT) && !read_number(dlg, IDC_VAT_DEBT_AMOUNT, figures.amount))
            return std::nullopt;
        if (!read_vat_rate(dlg, IDC_VAT_RATE, figures.rate)) return std::nullopt;
        return figures;
    }
    if (!field_is_empty(dlg, IDC_VAT_DEBT_AMOUNT) && !read_number_quietly(dlg, IDC_VAT_DEBT_AMOUNT, figures.amount))
        return std::nullopt;
    if (!read_number_quietly(dlg, IDC_VAT_RATE, figures.rate) || !vat_rate_valid(figures.rate)) return std::nullopt;
    return figures;
}

void NdsDlg::show_vat(HWND dlg, const Figures& figures) {
    const double vat = vat_rate_valid(figures.rate) ? Calcs::nds_in_sum(figures.amount, figures.rate) : NAN;
    set_item_figure(dlg, IDC_VAT_SUM, vat);
    set_item_figure(dlg, IDC_VAT_DEBT_WITHOUT_VAT, figures.amount - vat);
}

void NdsDlg::fill_rate_list(HWND dlg) {
    ::fill_rate_list(GetDlgItem(dlg, IDC_VAT_RATE), app_rate_tables().vat_rates);
}

void NdsDlg::calculate(HWND dlg) {
    if (const auto figures = read_figures(dlg, true)) show_vat(dlg, *figures);
}

void NdsDlg::take_rate(HWND dlg) {
    double rate = 0;
    // A field without a number keeps the rate handed over; a number that cannot be a VAT rate
    // is refused, and the dialog stays for a better one.
    if (read_number_quietly(dlg, IDC_VAT_RATE, rate)) {
        if (!vat_rate_valid(rate)) {
            refuse_number(dlg, IDC_VAT_RATE);
            return;
        }
        nds_percent = rate;
    }
    EndDialog(dlg, IDOK);
}
