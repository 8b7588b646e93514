#include "dialogs/poshlina_dlg.h"

#include "dialogs/pane_dialog.h"
#include "calculators/state_tax_on_date.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"

#include <cmath>
#include <span>
#include <string>

namespace {

// The note under the arbitration fees: the misprint message filled with the fee without the misprint.
std::wstring misprint_note(double fee) { return format_figure(message_text(Message::MisprintFee), fee); }

// Each scale's fields with their labels; the fields of the other scale are hidden, so that the
// figures on the screen are always of one scale. The misprint mark and note come and go with
// the earlier scale's figures.
const int kEarlierScaleControls[] = {
    IDC_STATE_TAX_ARBITRATION_HEADING, IDC_STATE_TAX_ARBITRATION_FIRST_LABEL, IDC_STATE_TAX_ARBITRATION_FIRST,
    IDC_STATE_TAX_ARBITRATION_APPEAL_LABEL, IDC_STATE_TAX_ARBITRATION_APPEAL, IDC_STATE_TAX_GENERAL_HEADING,
    IDC_STATE_TAX_GENERAL_FIRST_LABEL, IDC_STATE_TAX_GENERAL_FIRST, IDC_STATE_TAX_GENERAL_APPEAL_LABEL,
    IDC_STATE_TAX_GENERAL_APPEAL,
};
const int kFees2024Controls[] = {
    IDC_STATE_TAX_2024_FEE_HEADING, IDC_STATE_TAX_2024_ARBITRATION_HEADING, IDC_STATE_TAX_2024_GENERAL_HEADING,
    IDC_STATE_TAX_2024_FIRST_LABEL, IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_GENERAL_FIRST,
    IDC_STATE_TAX_2024_APPEAL_LABEL, IDC_STATE_TAX_2024_ARBITRATION_APPEAL, IDC_STATE_TAX_2024_GENERAL_APPEAL,
    IDC_STATE_TAX_2024_CASSATION_LABEL, IDC_STATE_TAX_2024_ARBITRATION_CASSATION,
    IDC_STATE_TAX_2024_GENERAL_CASSATION, IDC_STATE_TAX_2024_COURT_ORDER_LABEL,
    IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER, IDC_STATE_TAX_2024_GENERAL_COURT_ORDER,
};

void show_controls(HWND dlg, std::span<const int> ids, bool shown) {
    for (const int id : ids) ShowWindow(GetDlgItem(dlg, id), shown ? SW_SHOW : SW_HIDE);
}

void show_scale_fields(HWND dlg, bool fees_2024) {
    show_controls(dlg, kEarlierScaleControls, !fees_2024);
    show_controls(dlg, kFees2024Controls, fees_2024);
    if (fees_2024) show_controls(dlg, {{IDC_STATE_TAX_MISPRINT_MARK, IDC_STATE_TAX_MISPRINT_NOTE}}, false);
}

CalcDate picked_date(HWND dlg, int id) {
    SYSTEMTIME picked{};
    get_date(dlg, id, picked);
    return from_system_time(picked);
}

}  // namespace

PoshlinaDlg::PoshlinaDlg() : CalcWnd(2, Message::StateTax) {}

void PoshlinaDlg::show(HWND parent) {
    if (!hwnd || !IsWindow(hwnd)) modal = false;
    show_pane_dialog(*this, IDD_STATE_TAX, parent, pane_dialog_proc<PoshlinaDlg>);
}

INT_PTR PoshlinaDlg::run_modal(HWND owner) {
    modal = true;
    return run_pane_dialog_modal(IDD_STATE_TAX, owner, pane_dialog_proc<PoshlinaDlg>, *this);
}

INT_PTR PoshlinaDlg::init_dialog(HWND dlg) {
    start_pane_dialog(dlg, modal, title());
    attach_edit_menus(dlg, {IDC_STATE_TAX_PRICE, IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL,
                            IDC_STATE_TAX_GENERAL_FIRST, IDC_STATE_TAX_GENERAL_APPEAL,
                            IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_ARBITRATION_APPEAL,
                            IDC_STATE_TAX_2024_ARBITRATION_CASSATION, IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER,
                            IDC_STATE_TAX_2024_GENERAL_FIRST, IDC_STATE_TAX_2024_GENERAL_APPEAL,
                            IDC_STATE_TAX_2024_GENERAL_CASSATION, IDC_STATE_TAX_2024_GENERAL_COURT_ORDER});
    set_check(dlg, IDC_STATE_TAX_CORPORATE, true);
    // The fields the filing date's scale needs are there from the start, empty until Calculation.
    const CalcDate filed = filing_date.value_or(local_today());
    set_date(dlg, IDC_STATE_TAX_FILING_DATE, to_system_time(filed));
    show_scale_fields(dlg, court_fees_2024_apply(filed));
    if (modal) {
        set_item_figure(dlg, IDC_STATE_TAX_PRICE, price);
        // A price that is no finite number cannot be read back from the field: its fees are
        // shown as they are.
        if (std::isfinite(price))
            calculate(dlg);
        else
            show_fees(dlg);
    }
    // The dialog gives the price field the focus, which brings the keypad up beside it.
    return TRUE;
}

void PoshlinaDlg::command(HWND dlg, int id, int code) {
    switch (id) {
    case IDC_STATE_TAX_CALCULATE:
        calculate(dlg);
        break;
    case IDC_STATE_TAX_INDIVIDUAL:
        set_check(dlg, IDC_STATE_TAX_CORPORATE, false);
        break;
    case IDC_STATE_TAX_CORPORATE:
        set_check(dlg, IDC_STATE_TAX_INDIVIDUAL, false);
        break;
    case IDC_STATE_TAX_PRICE:
        price_focus_changed(dlg, code);
        break;
    case IDOK:
    case IDCANCEL:
        if (modal) EndDialog(dlg, id);
        break;
    }
}

void PoshlinaDlg::calculate(HWND dlg) {
    if (!read_number(dlg, IDC_STATE_TAX_PRICE, price)) return;
    show_fees(dlg);
}

void PoshlinaDlg::show_fees(HWND dlg) const {
    const PayerKind payer = is_checked(dlg, IDC_STATE_TAX_CORPORATE) ? PayerKind::Corporate : PayerKind::Individual;
    const CalcDate filed = picked_date(dlg, IDC_STATE_TAX_FILING_DATE);
    const StateTaxOnDate fees = state_tax_on_date(price, payer, filed);
    show_scale_fields(dlg, court_fees_2024_apply(filed));
    if (const auto* earlier = std::get_if<StateTaxFigures>(&fees))
        show_earlier_fees(dlg, *earlier);
    else
        show_fees_2024(dlg, std::get<StateTax2024Figures>(fees));
}

void PoshlinaDlg::show_earlier_fees(HWND dlg, const StateTaxFigures& fees) {
    set_item_figure(dlg, IDC_STATE_TAX_ARBITRATION_FIRST, fees.arbitration_first_instance);
    if (fees.misprint) set_item_text(dlg, IDC_STATE_TAX_MISPRINT_NOTE, misprint_note(*fees.misprint).c_str());
    const int shown = fees.misprint ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(dlg, IDC_STATE_TAX_MISPRINT_MARK), shown);
    ShowWindow(GetDlgItem(dlg, IDC_STATE_TAX_MISPRINT_NOTE), shown);
    set_item_figure(dlg, IDC_STATE_TAX_ARBITRATION_APPEAL, fees.arbitration_appeal);
    set_item_figure(dlg, IDC_STATE_TAX_GENERAL_FIRST, fees.general_first_instance);
    set_item_figure(dlg, IDC_STATE_TAX_GENERAL_APPEAL, fees.general_appeal);
}

void PoshlinaDlg::show_fees_2024(HWND dlg, const StateTax2024Figures& fees) {
    struct Field {
        int id;
        double value;
    };
    const Field fields[] = {
        {IDC_STATE_TAX_2024_ARBITRATION_FIRST, fees.arbitration.first_instance},
        {IDC_STATE_TAX_2024_ARBITRATION_APPEAL, fees.arbitration.complaints.appeal},
        {IDC_STATE_TAX_2024_ARBITRATION_CASSATION, fees.arbitration.complaints.cassation},
        {IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER, fees.arbitration.court_order},
        {IDC_STATE_TAX_2024_GENERAL_FIRST, fees.general.first_instance},
        {IDC_STATE_TAX_2024_GENERAL_APPEAL, fees.general.complaints.appeal},
        {IDC_STATE_TAX_2024_GENERAL_CASSATION, fees.general.complaints.cassation},
        {IDC_STATE_TAX_2024_GENERAL_COURT_ORDER, fees.general.court_order},
    };
    for (const Field& field : fields) set_item_figure(dlg, field.id, field.value);
}

void PoshlinaDlg::price_focus_changed(HWND dlg, int code) {
    if (code == EN_SETFOCUS) {
        // The fees computed from the price stay in view while it is typed.
        show_keypad_for_focus(keypad, dlg, modal,
                              {IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL, IDC_STATE_TAX_GENERAL_FIRST,
                               IDC_STATE_TAX_GENERAL_APPEAL, IDC_STATE_TAX_2024_ARBITRATION_FIRST,
                               IDC_STATE_TAX_2024_ARBITRATION_APPEAL, IDC_STATE_TAX_2024_ARBITRATION_CASSATION,
                               IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER, IDC_STATE_TAX_2024_GENERAL_FIRST,
                               IDC_STATE_TAX_2024_GENERAL_APPEAL, IDC_STATE_TAX_2024_GENERAL_CASSATION,
                               IDC_STATE_TAX_2024_GENERAL_COURT_ORDER});
    } else if (code == EN_KILLFOCUS) {
        keypad.hide();
    }
}
