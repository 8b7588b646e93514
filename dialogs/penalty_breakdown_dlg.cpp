/*
 * Shows one debt's stretches in a list, with the formula of the selected stretch under it, in a
 * modal full-screen dialog. show_penalty_breakdown puts a Session on its stack and hands it to the
 * dialog, and the handlers get it back through session_of. The index Session::debt decides what is
 * shown: fill sets up the combo box and columns once, while fill_stretches runs again whenever
 * debt_chosen changes the index. The index is checked at opening and at each choice, because
 * debt_shown uses it unchecked.
 */
#include "dialogs/penalty_breakdown_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/list_cells.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "panes/penalty_pane.h"
#include "resources/resource.h"
#include "texts/localization.h"

#include <array>
#include <string>

namespace {

constexpr int kColumnCount = 4;
constexpr int kLeastWidths[kColumnCount] = {62, 62, 30, 50};
constexpr int kFormats[kColumnCount] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT};

struct Session {
    // Borrowed from the caller, which is enough because the dialog is modal and ends before
    // show_penalty_breakdown returns.
    const PenaltyResult& result;
    std::size_t debt;
    // Owns the heading text that the entries of columns point into, so a heading must not be
    // changed without setting its column again.
    std::array<std::wstring, kColumnCount> headings;
    std::array<ListColumn, kColumnCount> columns;
};

Session& session_of(HWND dlg) { return *dialog_object<Session>(dlg); }

const PenaltyDebtResult& debt_shown(HWND dlg) {
    Session& session = session_of(dlg);
    return session.result.debts[session.debt];
}

// The formula of the stretch selected; with none selected, that of the debt's first stretch.
void show_formula(HWND dlg, int row) {
    const PenaltyDebtResult& debt = debt_shown(dlg);
    const std::wstring line = debt.stretches.empty() ? std::wstring()
                              : PenaltyPane::stretch_line(debt.stretches[row >= 0 && static_cast<std::size_t>(row) < debt.stretches.size()
                                                                            ? static_cast<std::size_t>(row)
                                                                            : 0]);
    set_item_text(dlg, IDC_BREAKDOWN_FORMULA, line.c_str());
}

void fill_stretches(HWND dlg) {
    HWND list = GetDlgItem(dlg, IDC_BREAKDOWN_LIST);
    const PenaltyDebtResult& debt = debt_shown(dlg);
    // Redrawing is off while rows are replaced, so the list does not repaint for each cell; it
    // must be turned on again after the columns are fitted.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < debt.stretches.size(); ++r)
        for (int c = 0; c < kColumnCount; ++c)
            set_list_cell(list, static_cast<int>(r), c, PenaltyPane::breakdown_cell(debt.stretches[r], c).c_str());
    fit_list_columns(list, session_of(dlg).columns);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // The refilled list has no selected row, so -1 brings up the first stretch's formula, or empty
    // text for a debt without stretches.
    show_formula(dlg, -1);
}

void fill(HWND dlg) {
    init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
    Session& session = session_of(dlg);
    HWND debts = GetDlgItem(dlg, IDC_BREAKDOWN_DEBT);
    for (const PenaltyDebtResult& debt : session.result.debts)
        SendMessageW(debts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PenaltyPane::debt_line(debt).c_str()));
    // Setting the selection from code sends no CBN_SELCHANGE, which is why fill_stretches is
    // called directly at the end.
    SendMessageW(debts, CB_SETCURSEL, session.debt, 0);
    for (int c = 0; c < kColumnCount; ++c) {
        session.headings[c] = PenaltyPane::breakdown_heading(c);
        session.columns[c] = {session.headings[c].c_str(), kLeastWidths[c], kFormats[c]};
    }
    insert_list_columns(GetDlgItem(dlg, IDC_BREAKDOWN_LIST), session.columns);
    fill_stretches(dlg);
}

void debt_chosen(HWND dlg) {
    Session& session = session_of(dlg);
    const int item = get_combo_selection(dlg, IDC_BREAKDOWN_DEBT);
    // With no valid choice in the combo box, the debt already shown stays.
    if (item < 0 || static_cast<std::size_t>(item) >= session.result.debts.size()) return;
    session.debt = static_cast<std::size_t>(item);
    fill_stretches(dlg);
}

using Command = PaneCommand<HWND>;
const Command kCommands[] = {
    {IDC_BREAKDOWN_DEBT, CBN_SELCHANGE, [](HWND& dlg) { debt_chosen(dlg); }},
    {IDOK, kAnyCode, [](HWND& dlg) { EndDialog(dlg, IDOK); }},
    {IDCANCEL, kAnyCode, [](HWND& dlg) { EndDialog(dlg, IDOK); }},
};

INT_PTR breakdown_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        // Must come before fill, which already looks the session up through the window.
        dialog_object<Session>(dlg, msg, lp);
        fill(dlg);
        return TRUE;
    case WM_COMMAND: run_command(kCommands, dlg, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_NOTIFY: {
        const auto& note = *reinterpret_cast<const NMHDR*>(lp);
        if (note.idFrom != IDC_BREAKDOWN_LIST || note.code != LVN_ITEMCHANGED) return FALSE;
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(note);
        // Moving the selection from one row to another also reports the row that lost it; only the
        // row that gained it changes the formula.
        if (change.uNewState & LVIS_SELECTED) show_formula(dlg, change.iItem);
        return TRUE;
    }
    case WM_PAINT: paint_pane_dialog(dlg, message_text(Message::PenaltyCalculation)); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void show_penalty_breakdown(HWND owner, const PenaltyResult& result, std::size_t start) {
    LPCDLGTEMPLATEW tmpl = localized_template(IDD_PENALTY_BREAKDOWN);
    // Also turns away a result without debts, since no start is below a size of 0.
    if (!tmpl || start >= result.debts.size()) return;
    Session session{result, start, {}, {}};
    DialogBoxIndirectParamW(platform_instance(), tmpl, owner, breakdown_proc, dialog_param(session));
}
