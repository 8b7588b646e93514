/*
 * Shows the figures of a summary calculation in a modal dialog. One table, kRows, drives both
 * directions: fill writes each row's figure into its field, and on_command finds the row whose
 * button was pressed and passes the same figure to the state-tax calculator. The dialog's end code
 * tells the caller whether the report was asked for.
 */
#include "dialogs/calc_result_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/pane_dialog.h"
#include "dialogs/poshlina_dlg.h"
#include "settings/law_setting.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/localized_template.h"

namespace {

// Each figure's field and its "State tax..." button.
struct ResultRow {
    int field;
    int state_tax;
    double (*figure)(const SummaryTotals&);
};
const ResultRow kRows[] = {
    {IDC_RESULT_DEBT, IDC_RESULT_DEBT_TAX, [](const SummaryTotals& t) { return t.total_debt; }},
    {IDC_RESULT_INTEREST, IDC_RESULT_INTEREST_TAX, [](const SummaryTotals& t) { return t.total_interest; }},
    {IDC_RESULT_DEBT_WITH_INTEREST, IDC_RESULT_DEBT_WITH_INTEREST_TAX,
     [](const SummaryTotals& t) { return t.debt_with_interest(); }},
};

const SummaryTotals& totals_of(HWND dlg) { return *dialog_object<const SummaryTotals>(dlg); }

void fill(HWND dlg, const SummaryTotals& totals) {
    init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
    const bool state_tax = state_tax_offered();
    for (const ResultRow& row : kRows) {
        attach_edit_menu(GetDlgItem(dlg, row.field));
        set_item_figure(dlg, row.field, row.figure(totals));
        // Only the button goes; the figure beside it stays in view.
        if (!state_tax) ShowWindow(GetDlgItem(dlg, row.state_tax), SW_HIDE);
    }
}

// The state-tax calculator over this dialog, its claim the figure of the button's row.
void show_state_tax(HWND dlg, const ResultRow& row) {
    PoshlinaDlg state_tax;
    // The price is set before run_modal, so the calculator starts from this claim; it is a local
    // object, so each press begins with a new one.
    state_tax.price = row.figure(totals_of(dlg));
    state_tax.run_modal(dlg);
}

void on_command(HWND dlg, int id) {
    if (id == IDOK || id == IDCANCEL || id == IDC_RESULT_REPORT) {
        // Cancel ends with IDOK as well, which leaves IDC_RESULT_REPORT as the one code that asks
        // for the report.
        EndDialog(dlg, id == IDC_RESULT_REPORT ? IDC_RESULT_REPORT : IDOK);
        return;
    }
    // An id that belongs to no button, such as a field's own notification, matches no row and does
    // nothing.
    for (const ResultRow& row : kRows)
        if (row.state_tax == id) show_state_tax(dlg, row);
}

INT_PTR result_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        fill(dlg, *dialog_object<const SummaryTotals>(dlg, msg, lp));
        return TRUE;
    case WM_COMMAND: on_command(dlg, LOWORD(wp)); return TRUE;
    case WM_PAINT: paint_pane_dialog(dlg, message_text(Message::CalculationResult)); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

bool show_calc_result(HWND owner, const SummaryTotals& totals) {
    LPCDLGTEMPLATEW tmpl = localized_template(IDD_CALC_RESULT);
    // A missing template gives false, and so does a dialog that could not be made, since its 0 or
    // -1 is not the report's id.
    return tmpl && DialogBoxIndirectParamW(platform_instance(), tmpl, owner, result_proc, dialog_param(totals)) ==
                       IDC_RESULT_REPORT;
}
