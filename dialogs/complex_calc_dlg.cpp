#include "dialogs/complex_calc_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/pane_dialog.h"
#include "files/calc_files.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/localized_template.h"
#include "dialogs/calc_result_dlg.h"
#include "dialogs/report_dlg.h"
#include "dialogs/calc_settings_dlg.h"
#include "dialogs/key_rate_dlg.h"
#include "panes/data_notices.h"
#include "dialogs/pane_commands.h"
#include "dialogs/record_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The list's columns: heading message, alignment.
struct ColumnSpec {
    Message heading;
    int format;
};
const ColumnSpec kColumns[] = {
    {Message::ColumnDate, LVCFMT_RIGHT},
    {Message::ColumnDebt, LVCFMT_LEFT},      // running
    {Message::ColumnAmount, LVCFMT_LEFT},
    {Message::ColumnInterest, LVCFMT_LEFT},  // of the period
};
// The date column's width in pixels on the handheld.
constexpr int kDateWidth = 54;
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
// A cell's text stands 3 pixels in from each side of its column; one more keeps it clear.
constexpr int kCellPadding = 7;

// A day of each month as wide as the month's widest short date: two-digit day and month wherever
// the locale pads them; the month's name where it names it.
SYSTEMTIME widest_date_of(int month) {
    SYSTEMTIME st{};
    st.wYear = 2028;
    st.wMonth = static_cast<WORD>(month);
    st.wDay = 28;
    return st;
}


int text_width(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// The date column is as wide as the running locale's widest short date needs, at least as the
// handheld had it; each figure column as its heading and its widest figure need, so that a figure
// is never cut. The width the list has beyond that is shared by the figure columns; when the
// figures need more, the list scrolls sideways, the date and the running debt first in view.
void column_widths(HWND list, const Records& records, int (&widths)[kColumnCount]) {
    std::wstring shown;
    widths[0] = kDateWidth;
    for (int month = 1; month <= 12; ++month)
        widths[0] = std::max(widths[0], text_width(list, format_short_date(widest_date_of(month), shown)) + kCellPadding);
    int used = widths[0];
    for (SummaryColumn column : kSummaryFigureColumns) {
        const int c = static_cast<int>(column);
        widths[c] = text_width(list, message_text(kColumns[c].heading)) + kCellPadding;
        for (const std::wstring& text : summary_widest_texts(records, column))
            widths[c] = std::max(widths[c], text_width(list, text) + kCellPadding);
        used += widths[c];
    }
    RECT client{};
    GetClientRect(list, &client);
    const int left = client.right - client.left - used;
    if (left <= 0) return;
    constexpr int kFigureColumns = kColumnCount - 1;
    for (int c = 1; c < kColumnCount; ++c) widths[c] += left / kFigureColumns + (c <= left % kFigureColumns ? 1 : 0);
}

void tell(HWND hwnd, SummaryTell what) {
    if (what == SummaryTell::TooLargeToCompute)
        MessageBoxW(hwnd, message_text(Message::TooLargeToCompute), message_text(Message::Error), MB_ICONEXCLAMATION | MB_OK);
}

using Command = PaneCommand<ComplexCalcDlg>;
const Command kCommands[] = {
    {IDC_RECORD_ADD, kAnyCode, [](ComplexCalcDlg& p) { p.add_record(); }},
    {IDC_RECORD_EDIT, kAnyCode, [](ComplexCalcDlg& p) { p.edit_record(); }},
    {IDC_RECORD_DELETE, kAnyCode, [](ComplexCalcDlg& p) { p.delete_record(); }},
    {IDC_SUMMARY_RESULT, kAnyCode, [](ComplexCalcDlg& p) { p.show_result(); }},
    {IDC_SUMMARY_SETTINGS, kAnyCode, [](ComplexCalcDlg& p) { p.show_settings(); }},
    {IDM_CALC_SETTINGS, kAnyCode, [](ComplexCalcDlg& p) { p.show_settings(); }},
    {IDM_KEY_RATE_PERIODS, kAnyCode, [](ComplexCalcDlg& p) { p.fill_key_rate_periods(); }},
};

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
    model_.select(-1);
    file_name.clear();
    modified = false;
}

void ComplexCalcDlg::new_calc() {
    reset();
    if (has_window()) SendDlgItemMessageW(hwnd, IDC_SUMMARY_LIST, LVM_DELETEALLITEMS, 0, 0);
    refresh();
    modified = false;
}

int ComplexCalcDlg::load(const std::wstring& path) {
    // Read into a scratch calculation, so that a file that fails leaves this one as it was.
    ComplexCalc read;
    const IO_Error::ErrorCode code = read_complex_calc(path, read, app_rate_tables());
    if (code != IO_Error::Success) return code;
    calc_ = std::move(read);
    model_.select(-1);
    held_in(path);
    // Another file's rows start at the top.
    if (has_window()) SendDlgItemMessageW(hwnd, IDC_SUMMARY_LIST, LVM_DELETEALLITEMS, 0, 0);
    refresh();
    return code;
}

int ComplexCalcDlg::save(const std::wstring& path) {
    const IO_Error::ErrorCode code = write_complex_calc(path, calc_);
    if (code == IO_Error::Success) held_in(path);
    return code;
}

bool ComplexCalcDlg::ready_to_save() {
    if (model_.end_date_ready()) return true;
    MessageBoxW(hwnd, message_text(Message::EndDateBeforeLastDebt), message_text(Message::Error), MB_ICONWARNING | MB_OK);
    return false;
}

void ComplexCalcDlg::show_settings() {
    edit_calc_settings(hwnd ? hwnd : main_window(), calc_.settings);
    modified = true;
    show_end_date();
    const SummaryTell told = model_.settings_edited(app_calcs());
    show_figures();
    if (!hwnd) return;
    tell(hwnd, told);
    tell_data_notices();
}

void ComplexCalcDlg::data_files_reloaded() { refresh(); }

void ComplexCalcDlg::fill_key_rate_periods() {
    HWND owner = hwnd ? hwnd : main_window();
    if (!run_key_rate_dialog(owner, key_rate_options_, app_rate_tables())) return;
    // The user's records keep their order, so the one selected is found again by its rank.
    const int rank = model_.selected_own_rank();
    const KeyRateFillResult result = ::fill_key_rate_periods(calc_, app_rate_tables().key_rates, key_rate_options_);
    if (result.status != KeyRateFillStatus::Filled) {
        MessageBoxW(owner, key_rate_fill_message(result.status).c_str(), message_text(Message::Error), MB_ICONWARNING | MB_OK);
        return;
    }
    model_.select_own(rank);
    modified = true;
    refresh();
    notices_.tell(owner, summary_notices(calc_, app_rate_tables(), app_calcs()));
}

void ComplexCalcDlg::show_report() {
    const auto made = [this] {
        ReportContext context = report_context(app_calcs(), holidays_path_in_use());
        context.notices = summary_notices(calc_, app_rate_tables(), app_calcs());
        context.key_rate_confirmed = app_rate_tables().key_rate_confirmed;
        return make_summary_report(calc_, app_calcs(), context);
    };
    if (report_command(hwnd ? hwnd : main_window(), calc_.report_header, default_report_title(summary_report_kind(calc_)), made,
                       file_name))
        modified = true;
}

void ComplexCalcDlg::refresh() {
    show_end_date();
    model_.compute(app_calcs());
    show_figures();
}

bool ComplexCalcDlg::has_window() const { return hwnd && IsWindow(hwnd); }

void ComplexCalcDlg::show_end_date() {
    // The picker keeps showing a date beside its cleared box; today's stands there then.
    if (has_window())
        set_date(hwnd, IDC_SUMMARY_END_DATE, to_system_time(model_.picker_date(local_today())), calc_.has_end_date());
}

void ComplexCalcDlg::show_figures() {
    if (!has_window() || !columns_ready_) return;
    set_item_text(hwnd, IDC_SUMMARY_TOTAL, model_.total_text().c_str());
    show_rows();
    if (model_.selected_in_list()) {
        select_row(model_.selected());
    } else {
        // The rows keep their places' states: the one selected before is no longer chosen.
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendDlgItemMessageW(hwnd, IDC_SUMMARY_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    }
    enable_record_buttons();
}

// The picker shows the user's date already; only the figures follow it.
void ComplexCalcDlg::end_date_picked(const std::optional<CalcDate>& picked) {
    const SummaryTell told = model_.pick_end_date(picked, app_calcs());
    show_figures();
    modified = true;
    tell(hwnd, told);
    tell_data_notices();
}

void ComplexCalcDlg::tell_data_notices() { notices_.tell(hwnd, summary_notices(calc_, app_rate_tables(), app_calcs())); }

// The list holds no rows of its own, only their count: it asks for the texts of the rows it
// shows (answer_cell), so that a refresh costs the rows in view, however many records there are.
// The rows in view stay where they are.
void ComplexCalcDlg::show_rows() {
    HWND list = GetDlgItem(hwnd, IDC_SUMMARY_LIST);
    SendMessageW(list, LVM_SETITEMCOUNT, calc_.records.size(), LVSICF_NOSCROLL);
    int widths[kColumnCount];
    column_widths(list, calc_.records, widths);
    for (int c = 0; c < kColumnCount; ++c)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(widths[c], 0));
}

void ComplexCalcDlg::answer_cell(LVITEMW& asked) {
    const DebtRecord* record = model_.row(asked.iItem);
    if (!(asked.mask & LVIF_TEXT)) return;
    if (!record || asked.iSubItem < 0 || asked.iSubItem >= kColumnCount) {
        cell_.clear();
    } else if (asked.iSubItem == 0) {
        format_short_date(to_system_time(record->date), cell_);
    } else {
        summary_cell_text(*record, static_cast<SummaryColumn>(asked.iSubItem), cell_);
    }
    asked.pszText = cell_.data();
}

void ComplexCalcDlg::select_row(int index) {
    HWND list = GetDlgItem(hwnd, IDC_SUMMARY_LIST);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    // However the list reports the change, the record chosen stays the one acted on.
    model_.select(index);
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
    column_widths(list, calc_.records, widths);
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
    place_pane_window(window);
    SetAccessibleNameW(GetDlgItem(window, IDC_SUMMARY_RESULT), message_text(Message::ResultButton));
    SetAccessibleNameW(GetDlgItem(window, IDC_SUMMARY_LIST), message_text(Message::RecordsList));
    columns_ready_ = false;
    insert_columns();
    // Without its columns the pane stays empty, as a list that cannot show rows says nothing.
    if (!columns_ready_) return;
    refresh();
    attach_edit_menu(GetDlgItem(window, IDC_SUMMARY_TOTAL));
}

void ComplexCalcDlg::item_changed(const NMLISTVIEW& change) {
    model_.item_changed(change.iItem, (change.uNewState & LVIS_SELECTED) != 0);
    enable_record_buttons();
}

INT_PTR ComplexCalcDlg::on_notify(NMHDR& note) {
    switch (note.idFrom) {
    case IDC_SUMMARY_END_DATE:
        if (note.code == DTN_DATETIMECHANGE) {
            end_date_picked(notified_date(note));
        } else if (note.code == DTN_CLOSEUP) {
            ready_to_save();
        }
        return FALSE;
    case IDC_SUMMARY_LIST:
        if (note.code == LVN_GETDISPINFOW) {
            answer_cell(reinterpret_cast<NMLVDISPINFOW&>(note).item);
            return TRUE;
        }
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

void ComplexCalcDlg::on_context_menu(HWND from, int x, int y) {
    if (from != GetDlgItem(hwnd, IDC_SUMMARY_LIST)) return;
    HMENU menu = LoadMenuW(platform_instance(), MAKEINTRESOURCEW(static_cast<ULONG_PTR>(localized_id(IDR_RECORD_MENU))));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    const UINT state = MF_BYCOMMAND | (model_.can_delete() ? MF_ENABLED : MF_GRAYED);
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
    const SummaryTell told = model_.add_record(edit_buffer_, app_calcs());
    modified = true;
    show_end_date();
    show_figures();
    tell(hwnd, told);
    tell_data_notices();
}

void ComplexCalcDlg::edit_record() {
    const std::optional<DebtRecord> record = model_.record_to_edit();
    if (!record) return;
    edit_buffer_ = *record;
    if (!run_record_editor(*this, false)) return;
    const SummaryTell told = model_.replace_record(edit_buffer_, app_calcs());
    show_end_date();
    show_figures();
    modified = true;
    tell(hwnd, told);
    tell_data_notices();
}

void ComplexCalcDlg::delete_record() {
    if (!model_.can_delete()) return;
    if (MessageBoxW(hwnd, message_text(Message::DeleteRecordQuestion), message_text(Message::Confirm),
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    if (!model_.delete_selected(app_calcs())) return;
    show_end_date();
    show_figures();
    modified = true;
}

void ComplexCalcDlg::show_result() {
    if (show_calc_result(hwnd, model_.totals())) show_report();
}

INT_PTR ComplexCalcDlg::dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ComplexCalcDlg* pane = dialog_object<ComplexCalcDlg>(hwnd, msg, lp);
    if (!pane) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: pane->init_window(hwnd); return TRUE;
    case WM_NOTIFY: return pane->on_notify(*reinterpret_cast<NMHDR*>(lp));
    case WM_COMMAND: run_command(kCommands, *pane, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_CONTEXTMENU: pane->on_context_menu(reinterpret_cast<HWND>(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return TRUE;
    case WM_PAINT: pane->paint(); return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return TRUE;
    default: return FALSE;
    }
}
