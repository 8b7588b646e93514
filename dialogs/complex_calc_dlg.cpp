#include "dialogs/complex_calc_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/pane_dialog.h"
#include "files/calc_files.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/localized_template.h"
#include "dialogs/calc_result_dlg.h"
#include "dialogs/report_dlg.h"
#include "dialogs/calc_settings_dlg.h"
#include "dialogs/key_rate_dlg.h"
#include "panes/figure_text.h"
#include "dialogs/record_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The list's columns: heading message, width in pixels on the handheld, alignment.
struct ColumnSpec {
    Message heading;
    int width;
    int format;
};
const ColumnSpec kColumns[] = {
    {Message::ColumnDate, 54, LVCFMT_RIGHT},
    {Message::ColumnAmount, 60, LVCFMT_LEFT},
    {Message::ColumnInterest, 60, LVCFMT_LEFT},  // of the period
    {Message::ColumnDebt, 60, LVCFMT_LEFT},      // running
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
// A cell's text stands 3 pixels in from each side of its column; one more keeps it clear.
constexpr int kCellPadding = 7;

// The widest short date of the year: two-digit day and month wherever the locale pads them.
const SYSTEMTIME kWidestDate = [] {
    SYSTEMTIME st{};
    st.wYear = 2028;
    st.wMonth = 12;
    st.wDay = 28;
    return st;
}();


int text_width(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// The date column is as wide as the running locale's short date needs, at least as the
// handheld had it; the figures share what is left of the list's width, so no column runs past
// its right edge.
void column_widths(HWND list, int (&widths)[kColumnCount]) {
    std::wstring shown;
    widths[0] = std::max(kColumns[0].width, text_width(list, format_short_date(kWidestDate, shown)) + kCellPadding);
    RECT client{};
    GetClientRect(list, &client);
    const int share = (client.right - client.left - widths[0]) / (kColumnCount - 1);
    for (int c = 1; c < kColumnCount; ++c) widths[c] = std::min(kColumns[c].width, share);
}

void set_cell(HWND list, int row, int column, const wchar_t* text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

bool computable(const SummaryTotals& totals) {
    return std::isfinite(totals.total_interest) && std::isfinite(totals.debt_with_interest());
}

// A record the user stored that makes the interest too large for a number: the figures show "—",
// and the user is told why.
void tell_if_too_large(HWND hwnd, const SummaryTotals& totals) {
    if (computable(totals)) return;
    MessageBoxW(hwnd, message_text(Message::TooLargeToCompute), message_text(Message::Error), MB_ICONEXCLAMATION | MB_OK);
}

// The same for an end date or settings that lengthen the periods past a number: told as the
// figures turn to "—", not again at each further step of the picker.
void tell_if_turned_too_large(HWND hwnd, const SummaryTotals& before, const SummaryTotals& after) {
    if (computable(before)) tell_if_too_large(hwnd, after);
}

}  // namespace

ComplexCalcDlg::ComplexCalcDlg() : CalcWnd(0, Message::SummaryCalculation) { reset(); }

void ComplexCalcDlg::show(HWND parent) {
    if (hwnd && IsWindow(hwnd)) {
        activate();
        return;
    }
    hwnd = create_localized_dialog(IDD_SUMMARY_CALC, parent, dialog_proc, dialog_param(*this));
}

void ComplexCalcDlg::reset() {
    calc_.reset(app_rate_tables());
    selected_ = -1;
    file_name.clear();
    modified = false;
}

void ComplexCalcDlg::new_calc() {
    reset();
    refresh();
    modified = false;
}

int ComplexCalcDlg::load(const std::wstring& path) {
    // Read into a scratch calculation, so that a file that fails leaves this one as it was.
    ComplexCalc read;
    const IO_Error::ErrorCode code = read_complex_calc(path, read, app_rate_tables());
    if (code != IO_Error::Success) return code;
    calc_ = std::move(read);
    selected_ = -1;
    file_name = path;
    modified = false;
    refresh();
    return code;
}

int ComplexCalcDlg::save(const std::wstring& path) {
    const IO_Error::ErrorCode code = write_complex_calc(path, calc_);
    if (code == IO_Error::Success) {
        file_name = path;
        modified = false;
    }
    return code;
}

bool ComplexCalcDlg::ready_to_save() {
    if (end_date_check(calc_.records, calc_.end_date)) return true;
    MessageBoxW(hwnd, message_text(Message::EndDateBeforeLastDebt), message_text(Message::Error), MB_ICONWARNING | MB_OK);
    return false;
}

void ComplexCalcDlg::show_settings() {
    edit_calc_settings(hwnd ? hwnd : main_window(), calc_.settings);
    modified = true;
    const SummaryTotals before = totals_;
    refresh();
    if (hwnd) tell_if_turned_too_large(hwnd, before, totals_);
}

void ComplexCalcDlg::data_files_reloaded() { refresh(); }

namespace {

// How many of the user's own records (not filled in with the key rate) stand before index; -1
// for an inserted record, which filling in again replaces.
int own_record_rank(const ComplexCalc& calc, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= calc.records.size()) return -1;
    if (is_key_rate_record(calc.records[static_cast<std::size_t>(index)])) return -1;
    int rank = 0;
    for (int i = 0; i < index; ++i) rank += is_key_rate_record(calc.records[static_cast<std::size_t>(i)]) ? 0 : 1;
    return rank;
}

int own_record_index(const ComplexCalc& calc, int rank) {
    for (std::size_t i = 0; rank >= 0 && i < calc.records.size(); ++i)
        if (!is_key_rate_record(calc.records[i]) && rank-- == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

void ComplexCalcDlg::fill_key_rate_periods() {
    HWND owner = hwnd ? hwnd : main_window();
    if (!run_key_rate_dialog(owner, key_rate_options_, app_rate_tables())) return;
    // The user's records keep their order, so the one selected is found again by its rank.
    const int rank = own_record_rank(calc_, selected_);
    const KeyRateFillResult result = ::fill_key_rate_periods(calc_, app_rate_tables().key_rates, key_rate_options_);
    if (result.status != KeyRateFillStatus::Filled) {
        MessageBoxW(owner, key_rate_fill_message(result.status).c_str(), message_text(Message::Error), MB_ICONWARNING | MB_OK);
        return;
    }
    selected_ = own_record_index(calc_, rank);
    modified = true;
    refresh();
}

void ComplexCalcDlg::show_report() {
    const Report report = make_summary_report(calc_, app_calcs(), report_context(app_calcs(), holidays_path_in_use()));
    report_command(hwnd ? hwnd : main_window(), report, file_name);
}

void ComplexCalcDlg::refresh() {
    const bool has_window = hwnd && IsWindow(hwnd);
    if (has_window) {
        // The picker keeps showing a date beside its cleared box; today's stands there then.
        set_date(hwnd, IDC_SUMMARY_END_DATE, to_system_time(calc_.has_end_date() ? calc_.end_date : local_today()),
                 calc_.has_end_date());
        store_picked_end_date();
    }
    totals_ = compute_summary(calc_, app_calcs());
    if (!has_window || !columns_ready_) return;
    set_item_figure(hwnd, IDC_SUMMARY_TOTAL, totals_.debt_with_interest());
    fill_rows();
    if (selected_ >= 0 && static_cast<std::size_t>(selected_) < calc_.records.size()) select_row(selected_);
    enable_record_buttons();
}

void ComplexCalcDlg::end_date_picked() {
    const SummaryTotals before = totals_;
    store_picked_end_date();
    refresh();
    modified = true;
    tell_if_turned_too_large(hwnd, before, totals_);
}

void ComplexCalcDlg::store_picked_end_date() {
    SYSTEMTIME picked{};
    bool valid = false;
    get_date(hwnd, IDC_SUMMARY_END_DATE, picked, &valid);
    calc_.end_date = valid ? from_system_time(picked) : CalcDate{};
}

void ComplexCalcDlg::fill_rows() {
    HWND list = GetDlgItem(hwnd, IDC_SUMMARY_LIST);
    // The list is neither laid out nor painted while it fills, and has room for every row at once.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, calc_.records.size(), 0);
    std::wstring shown;  // each cell's text, copied by the list before the next is made
    for (std::size_t i = 0; i < calc_.records.size(); ++i) {
        const DebtRecord& record = calc_.records[i];
        const int row = static_cast<int>(i);
        set_cell(list, row, 0, format_short_date(to_system_time(record.date), shown));
        set_cell(list, row, 1, figure_text(record.amount, FigureKind::Money, shown));
        set_cell(list, row, 2, figure_text(record.period_interest, FigureKind::Money, shown));
        set_cell(list, row, 3, figure_text(record.running_debt, FigureKind::Money, shown));
    }
    // A figure is never cut: a column as wide as its widest figure, and the list scrolls sideways
    // when the columns are wider together than the screen.
    int widths[kColumnCount];
    column_widths(list, widths);
    for (int c = 0; c < kColumnCount; ++c) {
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(LVSCW_AUTOSIZE, 0));
        if (SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0) < widths[c])
            SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(widths[c], 0));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void ComplexCalcDlg::select_row(int index) {
    HWND list = GetDlgItem(hwnd, IDC_SUMMARY_LIST);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    // However the list reports the change, the record chosen stays the one acted on.
    selected_ = index;
}

void ComplexCalcDlg::enable_record_buttons() {
    const bool any = SendDlgItemMessageW(hwnd, IDC_SUMMARY_LIST, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
    enable_item(hwnd, IDC_RECORD_EDIT, any);
    enable_item(hwnd, IDC_RECORD_DELETE, any);
}

void ComplexCalcDlg::insert_columns() {
    HWND list = GetDlgItem(hwnd, IDC_SUMMARY_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    int widths[kColumnCount];
    column_widths(list, widths);
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = kColumns[c].format;
        column.cx = widths[c];
        column.pszText = const_cast<LPWSTR>(message_text(kColumns[c].heading));
        if (SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)) == -1) return;
    }
    columns_ready_ = true;
}

void ComplexCalcDlg::init_window(HWND window) {
    hwnd = window;
    RECT parent{};
    GetWindowRect(GetParent(window), &parent);
    MoveWindow(window, 0, 0, parent.right - parent.left, parent.bottom - parent.top, FALSE);
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) | 1));
    columns_ready_ = false;
    insert_columns();
    // Without its columns the pane stays empty, as a list that cannot show rows says nothing.
    if (!columns_ready_) return;
    refresh();
    attach_edit_menu(GetDlgItem(window, IDC_SUMMARY_TOTAL));
}

void ComplexCalcDlg::item_changed(const NMLISTVIEW& change) {
    selected_ = -1;
    if (change.uNewState & LVIS_SELECTED) selected_ = change.iItem;
    enable_record_buttons();
}

INT_PTR ComplexCalcDlg::on_notify(const NMHDR& note) {
    switch (note.idFrom) {
    case IDC_SUMMARY_END_DATE:
        if (note.code == DTN_DATETIMECHANGE) {
            end_date_picked();
        } else if (note.code == DTN_CLOSEUP) {
            ready_to_save();
        }
        return FALSE;
    case IDC_SUMMARY_LIST:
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

void ComplexCalcDlg::on_command(int id) {
    switch (id) {
    case IDC_RECORD_ADD: add_record(); break;
    case IDC_RECORD_EDIT: edit_record(); break;
    case IDC_RECORD_DELETE: delete_record(); break;
    case IDC_SUMMARY_RESULT: show_result(); break;
    case IDC_SUMMARY_SETTINGS:
    case IDM_CALC_SETTINGS: show_settings(); break;
    case IDM_KEY_RATE_PERIODS: fill_key_rate_periods(); break;
    default: break;
    }
}

void ComplexCalcDlg::on_context_menu(HWND from, int x, int y) {
    if (from != GetDlgItem(hwnd, IDC_SUMMARY_LIST)) return;
    HMENU menu = LoadMenuW(platform_instance(), MAKEINTRESOURCEW(static_cast<ULONG_PTR>(localized_id(IDR_RECORD_MENU))));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    const UINT state = MF_BYCOMMAND | (selected_ >= 0 ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, IDC_RECORD_EDIT, state);
    EnableMenuItem(popup, IDC_RECORD_DELETE, state);
    TrackPopupMenuEx(popup, TPM_LEFTBUTTON, x, y, hwnd, nullptr);
    DestroyMenu(menu);
}

void ComplexCalcDlg::paint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    paint_pane_title(hwnd, dc, title(), false);
    EndPaint(hwnd, &ps);
}

void ComplexCalcDlg::add_record() {
    edit_buffer_ = new_record(app_rate_tables());
    if (!run_record_editor(*this, true)) return;
    selected_ = static_cast<int>(calc_.records.insert_sorted(edit_buffer_));
    modified = true;
    refresh();
    tell_if_too_large(hwnd, totals_);
}

void ComplexCalcDlg::edit_record() {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.records.size()) return;
    edit_buffer_ = calc_.records[static_cast<std::size_t>(selected_)];
    if (!run_record_editor(*this, false)) return;
    selected_ = static_cast<int>(calc_.records.replace_at(static_cast<std::size_t>(selected_), edit_buffer_));
    refresh();
    modified = true;
    tell_if_too_large(hwnd, totals_);
}

void ComplexCalcDlg::delete_record() {
    if (selected_ < 0) return;
    if (MessageBoxW(hwnd, message_text(Message::DeleteRecordQuestion), message_text(Message::Confirm), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    if (static_cast<std::size_t>(selected_) >= calc_.records.size()) return;
    calc_.records.remove_at(static_cast<std::size_t>(selected_));
    selected_ = -1;
    refresh();
    modified = true;
}

void ComplexCalcDlg::show_result() {
    if (show_calc_result(hwnd, totals_)) show_report();
}

INT_PTR ComplexCalcDlg::dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ComplexCalcDlg* pane = dialog_object<ComplexCalcDlg>(hwnd, msg, lp);
    if (!pane) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: pane->init_window(hwnd); return TRUE;
    case WM_NOTIFY: return pane->on_notify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_COMMAND: pane->on_command(LOWORD(wp)); return TRUE;
    case WM_CONTEXTMENU: pane->on_context_menu(reinterpret_cast<HWND>(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return TRUE;
    case WM_PAINT: pane->paint(); return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return TRUE;
    default: return FALSE;
    }
}
