/*
 * Binds the penalty pane's controls to a PenaltyPane model built over the calculation, the rules
 * and the calendar. User actions arrive through dialog_proc, go to the model by way of the command
 * table or on_notify, set modified, and come back to the screen through show_figures. Loading,
 * settings and reloaded data files take the longer path through refresh, which computes again and
 * also writes the end date. The model is made on first use by model(), so code that needs the
 * rules or the calendar must call that first.
 */
#include "dialogs/penalty_calc_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/list_cells.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_commands.h"
#include "dialogs/penalty_breakdown_dlg.h"
#include "dialogs/penalty_entry_editor.h"
#include "dialogs/penalty_settings_dlg.h"
#include "dialogs/report_dlg.h"
#include "calendar/holidays_file.h"
#include "files/calc_files.h"
#include "penalty/penalty_words.h"
#include "reports/penalty_report.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

namespace {

// The figures first; the document, of any length, last, where the list scrolls to it.
constexpr PenaltyColumn kColumns[] = {PenaltyColumn::Date, PenaltyColumn::Amount, PenaltyColumn::Penalty, PenaltyColumn::Entry};
// The least width of each column in pixels on the handheld (its heading and cells widen it), and its alignment.
constexpr int kLeastWidths[] = {40, 40, 40, 40};
// Shares its index with kColumns and kLeastWidths: index 2 is the Penalty column, at least 40
// pixels wide and right-aligned. A new column needs an entry in all three, and the literal 4 in
// the loops and arrays below must follow.
constexpr int kFormats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT};

using Command = PaneCommand<PenaltyCalcDlg>;
// Edit is reached both from its button and from activating a list row, which posts the same
// command; settings can likewise come from either of two identifiers.
const Command kCommands[] = {
    {IDC_RECORD_ADD, kAnyCode, [](PenaltyCalcDlg& p) { p.add_entry(); }},
    {IDC_RECORD_EDIT, kAnyCode, [](PenaltyCalcDlg& p) { p.edit_entry(); }},
    {IDC_RECORD_DELETE, kAnyCode, [](PenaltyCalcDlg& p) { p.delete_entry(); }},
    {IDC_PENALTY_BREAKDOWN, kAnyCode, [](PenaltyCalcDlg& p) { p.show_breakdown(); }},
    {IDC_PENALTY_SETTINGS, kAnyCode, [](PenaltyCalcDlg& p) { p.show_settings(); }},
    {IDM_CALC_SETTINGS, kAnyCode, [](PenaltyCalcDlg& p) { p.show_settings(); }},
};

}  // namespace

// The data files are not read here: reset finds no model yet and leaves it unmade until model() is
// first called.
PenaltyCalcDlg::PenaltyCalcDlg() : CalcWnd(5, Message::PenaltyCalculation) { reset(); }

PenaltyPane& PenaltyCalcDlg::model() {
    if (!model_) read_data();
    return *model_;
}

// The order follows what is built on what. The model goes first and then the calendar, before the
// tables they were made from are replaced; they are rebuilt in the reverse order. The calculation
// itself is not touched, so the entries survive a reload.
void PenaltyCalcDlg::read_data() {
    model_.reset();
    rules_ = read_penalty_rules(penalty_rules_file_path());
    calendar_.reset();
    calcs_ = Calcs();
    calcs_.read_holidays_file(holidays_file_path(true));
    rates_ = RateTables();
    rates_.read_rates_file(rates_file_path(true));
    calendar_ = std::make_unique<PenaltyCalendar>(calcs_, rates_.key_rates);
    model_.emplace(calc_, rules_, *calendar_);
    model_->compute();
}

void PenaltyCalcDlg::show(HWND parent) {
    // A pane already open is brought forward, not created twice.
    if (hwnd && IsWindow(hwnd)) {
        activate();
        return;
    }
    hwnd = create_localized_dialog(IDD_PENALTY_CALC, parent, dialog_proc, dialog_param(*this));
}

// Changes only the data; a caller with an open window has to refresh it, as new_calc does.
void PenaltyCalcDlg::reset() {
    calc_ = PenaltyCalculation{};
    calc_.end_date = local_today();
    if (model_) model_->select(-1);
    file_name.clear();
    modified = false;
}

void PenaltyCalcDlg::new_calc() {
    reset();
    refresh();
}

int PenaltyCalcDlg::load(const std::wstring& path) {
    // Read into a scratch calculation, so that a file that fails leaves this one as it was.
    PenaltyCalculation read;
    const IO_Error::ErrorCode code = read_penalty_calc(path, read);
    if (code != IO_Error::Success) return code;
    calc_ = std::move(read);
    // The old selection is a row number in the previous list and would point at an unrelated entry
    // of the loaded one.
    model().select(-1);
    held_in(path);
    refresh();
    return code;
}

int PenaltyCalcDlg::save(const std::wstring& path) {
    // The calculation is tied to the path only after a successful write, so a failed save leaves
    // the file name as it was.
    const IO_Error::ErrorCode code = write_penalty_calc(path, calc_);
    if (code == IO_Error::Success) held_in(path);
    return code;
}

void PenaltyCalcDlg::show_settings() {
    // Called for its effect: it makes sure that calendar_ exists before it is dereferenced in the
    // next statement.
    model();
    if (!edit_penalty_settings(hwnd ? hwnd : main_window(), calc_, rules_, *calendar_)) return;
    modified = true;
    refresh();
}

void PenaltyCalcDlg::show_report() {
    HWND owner = hwnd ? hwnd : main_window();
    PenaltyPane& pane = model();
    // Computed again first, so that the problem tested below and the result in the report belong
    // to the current calculation.
    pane.compute();
    const PenaltyRuleSet* set = rules_.find(calc_.rules);
    if (!set || !pane.problem().empty()) {
        MessageBoxW(owner, pane.problem().c_str(), message_text(Message::Error), MB_ICONWARNING | MB_OK);
        return;
    }
    // Captures locals by reference, so it may be called only while show_report is running.
    const auto made = [&] {
        return make_penalty_report(*set, calc_.input(), pane.result(), calc_.report_header,
                                   report_context(calcs_, holidays_file_path(true)));
    };
    if (report_command(owner, calc_.report_header, rules_title(*set), made, file_name)) modified = true;
}

void PenaltyCalcDlg::data_files_reloaded() {
    read_data();
    refresh();
}

// A handle kept after its window was destroyed counts as no window.
bool PenaltyCalcDlg::has_window() const { return hwnd && IsWindow(hwnd); }

void PenaltyCalcDlg::refresh() {
    // Computing comes before the window test, so the model is up to date even when the pane is
    // closed.
    model().compute();
    if (!has_window()) return;
    {
        // While this guard lives, on_notify ignores date changes, so writing the picker is not
        // taken for a user's edit that would set modified. The block ends the guard right after
        // the write.
        const EchoGuard::Writing writing(echo_);
        set_date(hwnd, IDC_PENALTY_END_DATE, to_system_time(calc_.end_date));
    }
    show_figures();
}

void PenaltyCalcDlg::show_figures() {
    // Cells have nowhere to go until init_window has inserted the columns.
    if (!has_window() || !columns_ready_) return;
    PenaltyPane& pane = model();
    set_item_text(hwnd, IDC_PENALTY_RULES, pane.rules_line().c_str());
    set_item_text(hwnd, IDC_PENALTY_SUM_LABEL, pane.sum_word().c_str());
    set_item_text(hwnd, IDC_PENALTY_SUM, pane.penalty_total().c_str());
    set_item_text(hwnd, IDC_PENALTY_LEFT, pane.left_total().c_str());
    fill_rows();
    // fill_rows has emptied the list, so the row the model still holds as selected has to be
    // marked again; the range test covers a selection of -1 and one beyond the last row.
    if (pane.selected() >= 0 && static_cast<std::size_t>(pane.selected()) < pane.rows())
        select_list_row(GetDlgItem(hwnd, IDC_PENALTY_LIST), pane.selected());
    enable_buttons();
}

void PenaltyCalcDlg::fill_rows() {
    HWND list = GetDlgItem(hwnd, IDC_PENALTY_LIST);
    PenaltyPane& pane = model();
    // The list's own notices of the rows going and coming say nothing of the user's choice.
    const int selected = pane.selected();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // For an ordinary list this only reserves room; the rows are made as their cells are set.
    SendMessageW(list, LVM_SETITEMCOUNT, pane.rows(), 0);
    for (std::size_t r = 0; r < pane.rows(); ++r)
        for (int c = 0; c < 4; ++c) set_list_cell(list, static_cast<int>(r), c, pane.cell(r, kColumns[c]).c_str());
    ListColumn columns[4];
    for (int c = 0; c < 4; ++c) columns[c] = {headings_[c].c_str(), kLeastWidths[c], kFormats[c]};
    fit_list_columns(list, columns);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Deleting the rows can send notices that make item_changed clear the choice: with row 2
    // selected, the model may stand at -1 by now, and this puts 2 back.
    pane.select(selected);
}

void PenaltyCalcDlg::enable_buttons() {
    PenaltyPane& pane = model();
    // Editing, like deleting, needs a selected entry, so both buttons follow can_delete.
    enable_item(hwnd, IDC_RECORD_EDIT, pane.can_delete());
    enable_item(hwnd, IDC_RECORD_DELETE, pane.can_delete());
    enable_item(hwnd, IDC_PENALTY_BREAKDOWN, pane.breakdown_start().has_value());
}

void PenaltyCalcDlg::end_date_picked(const CalcDate& picked) {
    model().pick_end_date(picked);
    modified = true;
    // Uses show_figures, not refresh, so the picker the user is working in is not written to.
    show_figures();
}

// Moving from row 1 to row 3 gives two notices, in either order. Row 3's gain selects 3; row 1's
// loss clears the choice only while the model still holds 1, so a late loss cannot undo the new
// selection.
void PenaltyCalcDlg::item_changed(const NMLISTVIEW& change) {
    PenaltyPane& pane = model();
    if (change.uNewState & LVIS_SELECTED)
        pane.select(change.iItem);
    else if ((change.uOldState & LVIS_SELECTED) && change.iItem == pane.selected())
        pane.select(-1);
    enable_buttons();
}

void PenaltyCalcDlg::init_window(HWND window) {
    // WM_INITDIALOG arrives before the creating call in show returns, so the handle is stored here
    // for refresh and the other methods to use.
    hwnd = window;
    place_pane_window(window);
    SetAccessibleNameW(GetDlgItem(window, IDC_PENALTY_BREAKDOWN), message_text(Message::BreakdownButton));
    SetAccessibleNameW(GetDlgItem(window, IDC_PENALTY_LIST), message_text(Message::RecordsList));
    ListColumn columns[4];
    for (int c = 0; c < 4; ++c) {
        headings_[c] = PenaltyPane::heading(kColumns[c]);
        columns[c] = {headings_[c].c_str(), kLeastWidths[c], kFormats[c]};
    }
    columns_ready_ = insert_list_columns(GetDlgItem(window, IDC_PENALTY_LIST), columns);
    // Without columns the window stays open but unfilled, and show_figures keeps returning early.
    if (!columns_ready_) return;
    refresh();
    attach_edit_menu(GetDlgItem(window, IDC_PENALTY_SUM));
    attach_edit_menu(GetDlgItem(window, IDC_PENALTY_LEFT));
}

// The list's notices that are handled answer through DWL_MSGRESULT, because a dialog procedure's
// own return value only says whether the message was handled. An activated row posts its edit
// command instead of calling edit_entry, so the list finishes its notice before the modal editor
// opens.
INT_PTR PenaltyCalcDlg::on_notify(const NMHDR& note) {
    switch (note.idFrom) {
    case IDC_PENALTY_END_DATE:
        if (note.code == DTN_DATETIMECHANGE && !echo_.writing())
            if (const std::optional<CalcDate> picked = notified_date(note)) end_date_picked(*picked);
        return FALSE;
    case IDC_PENALTY_LIST:
        if (note.code == LVN_ITEMCHANGED)
            item_changed(reinterpret_cast<const NMLISTVIEW&>(note));
        else if (note.code == LVN_ITEMACTIVATE)
            PostMessageW(hwnd, WM_COMMAND, IDC_RECORD_EDIT, 0);
        else
            return FALSE;
        SetWindowLongW(hwnd, DWL_MSGRESULT, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

void PenaltyCalcDlg::paint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    paint_pane_title(hwnd, dc, title(), false);
    EndPaint(hwnd, &ps);
}

void PenaltyCalcDlg::add_entry() {
    PenaltyEntry entry;
    entry.date = local_today();
    // Cancelling drops the local entry, leaving both the calculation and modified as they were.
    if (!run_penalty_entry_editor(hwnd, entry, true)) return;
    model().add_entry(entry);
    modified = true;
    show_figures();
}

void PenaltyCalcDlg::edit_entry() {
    // Works on a copy of the selected entry; the model gets it back only after the editor is
    // accepted.
    std::optional<PenaltyEntry> entry = model().entry_to_edit();
    if (!entry || !run_penalty_entry_editor(hwnd, *entry, false)) return;
    model().replace_entry(*entry);
    modified = true;
    show_figures();
}

void PenaltyCalcDlg::delete_entry() {
    if (!model().can_delete()) return;
    if (MessageBoxW(hwnd, message_text(Message::DeleteRecordQuestion), message_text(Message::Confirm), MB_ICONQUESTION | MB_YESNO) !=
        IDYES)
        return;
    model().delete_selected();
    modified = true;
    show_figures();
}

void PenaltyCalcDlg::show_breakdown() {
    const std::optional<std::size_t> start = model().breakdown_start();
    // Without a debt to start from nothing opens, the same condition that disables the button.
    if (start) show_penalty_breakdown(hwnd, model().result(), *start);
}

INT_PTR PenaltyCalcDlg::dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    PenaltyCalcDlg* pane = dialog_object<PenaltyCalcDlg>(hwnd, msg, lp);
    // Some messages, WM_SETFONT among them, reach a dialog before WM_INITDIALOG has tied it to its
    // pane.
    if (!pane) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: pane->init_window(hwnd); return TRUE;
    case WM_NOTIFY: return pane->on_notify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_COMMAND: run_command(kCommands, *pane, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT: pane->paint(); return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return TRUE;
    default: return FALSE;
    }
}
