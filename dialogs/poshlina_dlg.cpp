/*
 * Shows the court fees for a claim price, payer and filing date, either in a pane of its own or as
 * a modal dialog opened with a price already set. Commands go through a table to the class's
 * methods: calculating reads the price into the object, then the fees are worked out from that
 * price and from the payer and date on the screen. The date also decides which of two groups of
 * fields is visible. The modal flag must be set before the dialog starts, because initialisation
 * uses it to decide whether to show fees at once and closing depends on it.
 */
#include "dialogs/poshlina_dlg.h"

#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "panes/state_tax_pane.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"

#include <span>
#include <string>

namespace {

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

// The fields of the fees since 2024, in the order of the pane's model: the arbitration court's
// then the general court's first instance, appeal, cassation and court order.
const int kFees2024Fields[] = {
    IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_ARBITRATION_APPEAL,
    IDC_STATE_TAX_2024_ARBITRATION_CASSATION, IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER,
    IDC_STATE_TAX_2024_GENERAL_FIRST, IDC_STATE_TAX_2024_GENERAL_APPEAL,
    IDC_STATE_TAX_2024_GENERAL_CASSATION, IDC_STATE_TAX_2024_GENERAL_COURT_ORDER,
};

// Hiding leaves the text of a field in place, so a group shown again still has its old figures
// until they are written anew.
void show_controls(HWND dlg, std::span<const int> ids, bool shown) {
    for (const int id : ids) ShowWindow(GetDlgItem(dlg, id), shown ? SW_SHOW : SW_HIDE);
}

void show_scale_fields(HWND dlg, bool fees_2024) {
    show_controls(dlg, kEarlierScaleControls, !fees_2024);
    show_controls(dlg, kFees2024Controls, fees_2024);
    // The misprint pair is only hidden here. For the earlier scale it is left alone, since only
    // show_fees knows whether there is a note to display.
    if (fees_2024) show_controls(dlg, {{IDC_STATE_TAX_MISPRINT_MARK, IDC_STATE_TAX_MISPRINT_NOTE}}, false);
}

CalcDate picked_date(HWND dlg, int id) {
    // Zeroed first, so that the conversion never works on indeterminate values if get_date leaves
    // the structure untouched.
    SYSTEMTIME picked{};
    get_date(dlg, id, picked);
    return from_system_time(picked);
}

}  // namespace

PoshlinaDlg::PoshlinaDlg() : CalcWnd(2, Message::StateTax) {}

void PoshlinaDlg::show(HWND parent) {
    // run_modal sets the flag and nothing clears it when that dialog ends. Without this reset a
    // pane opened afterwards would start as a modal dialog; while a window still exists, its flag
    // is kept.
    if (!hwnd || !IsWindow(hwnd)) modal = false;
    show_pane_dialog(*this, IDD_STATE_TAX, parent, pane_dialog_proc<PoshlinaDlg>);
}

INT_PTR PoshlinaDlg::run_modal(HWND owner) {
    // Set before the dialog is created, because init_dialog reads it during WM_INITDIALOG.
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
    // The corporate payer is the starting choice, and it is the one box show_fees looks at:
    // unchecked means an individual.
    set_check(dlg, IDC_STATE_TAX_CORPORATE, true);
    // The fields the filing date's scale needs are there from the start, empty until Calculation.
    const CalcDate filed = filing_date.value_or(local_today());
    // The picker has to be set before the modal branch below, as show_fees takes the date from the
    // picker and not from filing_date.
    set_date(dlg, IDC_STATE_TAX_FILING_DATE, to_system_time(filed));
    show_scale_fields(dlg, court_fees_2024_apply(filed));
    // Only a modal run has a price from its caller. The pane leaves the price and fees empty until
    // the user calculates.
    if (modal) {
        set_item_figure(dlg, IDC_STATE_TAX_PRICE, price);
        // A price that is no finite number cannot be read back from the field: its fees are
        // shown as they are.
        if (has_figure(price))
            calculate(dlg);
        else
            show_fees(dlg);
    }
    // The dialog gives the price field the focus, which brings the keypad up beside it.
    return TRUE;
}

namespace {

using Command = PaneCommand<PoshlinaDlg, HWND>;
// Each payer button clears the other one, which keeps the two exclusive. The price field's entries
// are tied to a notification code, so the keypad appears and goes with the focus and not on every
// edit.
const Command kCommands[] = {
    {IDC_STATE_TAX_CALCULATE, kAnyCode, [](PoshlinaDlg& p, HWND dlg) { p.calculate(dlg); }},
    {IDC_STATE_TAX_INDIVIDUAL, kAnyCode, [](PoshlinaDlg&, HWND dlg) { set_check(dlg, IDC_STATE_TAX_CORPORATE, false); }},
    {IDC_STATE_TAX_CORPORATE, kAnyCode, [](PoshlinaDlg&, HWND dlg) { set_check(dlg, IDC_STATE_TAX_INDIVIDUAL, false); }},
    {IDC_STATE_TAX_PRICE, EN_SETFOCUS, [](PoshlinaDlg& p, HWND dlg) { p.show_keypad(dlg); }},
    {IDC_STATE_TAX_PRICE, EN_KILLFOCUS, [](PoshlinaDlg& p, HWND) { p.keypad.hide(); }},
    {IDOK, kAnyCode, [](PoshlinaDlg& p, HWND dlg) { p.end_modal(dlg, IDOK); }},
    {IDCANCEL, kAnyCode, [](PoshlinaDlg& p, HWND dlg) { p.end_modal(dlg, IDCANCEL); }},
};

}  // namespace

void PoshlinaDlg::command(HWND dlg, int id, int code) { run_command(kCommands, *this, id, code, dlg); }

void PoshlinaDlg::end_modal(HWND dlg, int id) {
    // In the pane, OK and Escape reach this method too and are ignored, since EndDialog is meant
    // for modal dialogs.
    if (modal) EndDialog(dlg, id);
}

void PoshlinaDlg::calculate(HWND dlg) {
    // When the price cannot be read, the method stops here and the fees already on the screen
    // stay.
    if (!read_number(dlg, IDC_STATE_TAX_PRICE, price)) return;
    show_fees(dlg);
}

// Uses the stored price, not the text of the field, so calculate() has to read the field first.
// Payer and date are taken from the controls on each call, and a changed date can therefore switch
// the scale.
void PoshlinaDlg::show_fees(HWND dlg) const {
    const PayerKind payer = is_checked(dlg, IDC_STATE_TAX_CORPORATE) ? PayerKind::Corporate : PayerKind::Individual;
    const StateTaxShown shown = state_tax_shown(price, payer, picked_date(dlg, IDC_STATE_TAX_FILING_DATE));
    show_scale_fields(dlg, shown.fees_2024);
    if (shown.fees_2024) {
        // Texts and fields are paired by position, so the field table must have an entry for each
        // text. Index 1, for instance, is the arbitration court's appeal, and index 4 the general
        // court's first instance.
        for (std::size_t i = 0; i < shown.fees_2024_texts.size(); ++i)
            set_item_text(dlg, kFees2024Fields[i], shown.fees_2024_texts[i].c_str());
        // The earlier scale's fields keep their old text, but they are hidden by now.
        return;
    }
    set_item_text(dlg, IDC_STATE_TAX_ARBITRATION_FIRST, shown.arbitration_first.c_str());
    if (shown.misprint_note) set_item_text(dlg, IDC_STATE_TAX_MISPRINT_NOTE, shown.misprint_note->c_str());
    // The mark and the note appear together or not at all; recalculating with a price that has no
    // note hides both again.
    const int misprint = shown.misprint_note ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(dlg, IDC_STATE_TAX_MISPRINT_MARK), misprint);
    ShowWindow(GetDlgItem(dlg, IDC_STATE_TAX_MISPRINT_NOTE), misprint);
    set_item_text(dlg, IDC_STATE_TAX_ARBITRATION_APPEAL, shown.arbitration_appeal.c_str());
    set_item_text(dlg, IDC_STATE_TAX_GENERAL_FIRST, shown.general_first.c_str());
    set_item_text(dlg, IDC_STATE_TAX_GENERAL_APPEAL, shown.general_appeal.c_str());
}

// Both scales' fields are listed, whichever is visible, so the list need not change with the
// filing date.
void PoshlinaDlg::show_keypad(HWND dlg) {
    // The fees computed from the price stay in view while it is typed.
    show_keypad_for_focus(keypad, dlg, modal,
                          {IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL, IDC_STATE_TAX_GENERAL_FIRST,
                           IDC_STATE_TAX_GENERAL_APPEAL, IDC_STATE_TAX_2024_ARBITRATION_FIRST,
                           IDC_STATE_TAX_2024_ARBITRATION_APPEAL, IDC_STATE_TAX_2024_ARBITRATION_CASSATION,
                           IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER, IDC_STATE_TAX_2024_GENERAL_FIRST,
                           IDC_STATE_TAX_2024_GENERAL_APPEAL, IDC_STATE_TAX_2024_GENERAL_CASSATION,
                           IDC_STATE_TAX_2024_GENERAL_COURT_ORDER});
}
