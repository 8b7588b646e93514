#include "dialogs/days_dlg.h"

#include "dialogs/dialog_object.h"
#include "calendar/calc_date.h"
#include "files/calc_files.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_modal.h"

#include <cstdint>
#include <optional>

namespace {

// The method radios and the code each stands for.
struct MethodRadio {
    int id;
    int cond;
};
const MethodRadio kMethodRadios[] = {
    {IDC_DAYS_CALENDAR, CalendarDays},
    {IDC_DAYS_AMERICAN, American360},
    {IDC_DAYS_EUROPEAN, European360},
    {IDC_DAYS_OFF_AND_HOLIDAYS, DaysOffAndHolidays},
    {IDC_DAYS_WORKING, WorkingDays},
};

// A code outside the list counts calendar days, so it shows as calendar days.
int radio_of_method(int cond) {
    for (const MethodRadio& radio : kMethodRadios)
        if (radio.cond == cond) return radio.id;
    return IDC_DAYS_CALENDAR;
}

std::optional<int> checked_method(HWND dialog) {
    for (const MethodRadio& radio : kMethodRadios)
        if (is_checked(dialog, radio.id)) return radio.cond;
    return std::nullopt;
}

// Whether two records hold the same inputs of a count (the first-day option's enabling is the
// program's, never the user's).
bool same_inputs(const DaysCalc& a, const DaysCalc& b) {
    return compare_dates(a.start_date, b.start_date) == 0 && compare_dates(a.end_date, b.end_date) == 0 &&
           a.calc_first_day == b.calc_first_day && a.calc_Saturday == b.calc_Saturday && a.cond == b.cond;
}

int count_of(const DaysCalc& calc) {
    return app_calcs().count_days(calc.start_date, calc.end_date, calc.cond, calc.calc_Saturday, calc.calc_first_day);
}

}  // namespace

DaysDlg::DaysDlg() : CalcWnd(3, Message::DaysCalculation) { new_calc(); }

void DaysDlg::show(HWND parent) {
    if (hwnd && IsWindow(hwnd)) {
        activate();
        return;
    }
    modal = false;
    hwnd = create_localized_dialog(IDD_DAYS, parent, dialog_proc, dialog_param(*this));
    if (hwnd) ShowWindow(hwnd, SW_SHOW);
}

void DaysDlg::new_calc() {
    modified = false;
    file_name.clear();
    calc.result = 0;
    // Today where the user is: a calculation made late in the evening starts on the user's day.
    calc.start_date = calc.end_date = local_today();
    calc.calc_first_day = true;
    calc.calc_Saturday = true;
    calc.enabled_calc_first_day = true;
    if (!hwnd) return;
    fill_controls();
    set_item_text(hwnd, IDC_DAYS_RESULT, L"");
}

int DaysDlg::load(const std::wstring& path) {
    DaysCalc read = calc;
    const IO_Error::ErrorCode code = read_days_calc(path, read);
    if (code != IO_Error::Success) return code;
    calc = read;
    file_name = path;
    if (hwnd) fill_controls();
    calculate();
    modified = false;
    return IO_Error::Success;
}

int DaysDlg::save(const std::wstring& path) {
    calculate();
    const IO_Error::ErrorCode code = write_days_calc(path, calc);
    if (code != IO_Error::Success) return code;
    file_name = path;
    modified = false;
    return IO_Error::Success;
}

void DaysDlg::data_files_reloaded() {
    calc.result = count_of(calc);
    // An empty result field stays empty: nothing was counted yet.
    if (hwnd && GetWindowTextLengthW(GetDlgItem(hwnd, IDC_DAYS_RESULT)) > 0)
        set_item_int(hwnd, IDC_DAYS_RESULT, calc.result, L"%i");
}

INT_PTR DaysDlg::run_days_dialog(HWND owner) {
    const DaysCalc handed = calc;
    modal = true;
    const INT_PTR result = run_pane_modal(IDD_DAYS, owner, dialog_proc, dialog_param(*this));
    modal = false;
    if (result != IDOK) calc = handed;
    return result;
}

INT_PTR DaysDlg::dialog_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = dialog_object<DaysDlg>(dialog, msg, lp);
    if (!self) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        return self->init_dialog(dialog);
    case WM_PAINT:
        self->paint();
        return TRUE;
    case WM_COMMAND:
        self->on_command(LOWORD(wp), HIWORD(wp));
        return TRUE;
    case WM_NOTIFY:
        self->on_notify(*reinterpret_cast<const NMHDR*>(lp));
        return TRUE;
    case WM_CLOSE:
        self->close();
        return TRUE;
    case WM_DESTROY:
        // A window closed by the user is made again by the next show.
        if (self->hwnd == dialog) self->hwnd = nullptr;
        return FALSE;
    }
    return FALSE;
}

BOOL DaysDlg::init_dialog(HWND dialog) {
    hwnd = dialog;
    if (modal) {
        init_fullscreen_dialog(dialog, IDR_MENUBAR_OK_CANCEL);
    } else {
        RECT parent{};
        GetWindowRect(GetParent(dialog), &parent);
        MoveWindow(dialog, 0, 0, parent.right - parent.left, parent.bottom - parent.top, FALSE);
        // The lowest bit asks for the window's whole program to come forward.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(dialog) | 1));
    }
    attach_edit_menu(GetDlgItem(dialog, IDC_DAYS_RESULT));
    fill_controls();
    return TRUE;
}

void DaysDlg::on_command(int id, int code) {
    // Any click (or menu command) may have changed the method.
    if (code == BN_CLICKED) apply_week_kind_rule();
    switch (id) {
    case IDC_DAYS_CALCULATE:
        calculate();
        modified = true;
        break;
    case IDOK:
        if (modal) end_modal(IDOK);
        break;
    case IDCANCEL:
        if (modal) end_modal(IDCANCEL);
        break;
    default:
        if (code == BN_CLICKED) note_user_change();
        break;
    }
}

void DaysDlg::on_notify(const NMHDR& header) {
    if (header.code == DTN_DATETIMECHANGE) note_user_change();
}

void DaysDlg::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    paint_pane_title(hwnd, dc, title(), true);
    EndPaint(hwnd, &ps);
}

void DaysDlg::close() {
    if (modal)
        end_modal(IDCANCEL);
    else
        destroy();
}

void DaysDlg::fill_controls() {
    const int method_radio = radio_of_method(calc.cond);
    for (const MethodRadio& radio : kMethodRadios) set_check(hwnd, radio.id, radio.id == method_radio);
    set_check(hwnd, IDC_DAYS_FIRST_DAY, calc.calc_first_day);
    set_check(hwnd, IDC_DAYS_SATURDAY_SUNDAY, calc.calc_Saturday);
    set_check(hwnd, IDC_DAYS_SUNDAY, !calc.calc_Saturday);
    set_date(hwnd, IDC_DAYS_START, to_system_time(calc.start_date));
    set_date(hwnd, IDC_DAYS_END, to_system_time(calc.end_date));
    enable_item(hwnd, IDC_DAYS_FIRST_DAY, calc.enabled_calc_first_day);
    apply_week_kind_rule();
    shown = calc;
    read_controls(shown);
}

void DaysDlg::apply_week_kind_rule() {
    const bool week_counts = !is_checked(hwnd, IDC_DAYS_AMERICAN) && !is_checked(hwnd, IDC_DAYS_EUROPEAN);
    enable_item(hwnd, IDC_DAYS_SUNDAY, week_counts);
    enable_item(hwnd, IDC_DAYS_SATURDAY_SUNDAY, week_counts);
}

void DaysDlg::read_controls(DaysCalc& into) const {
    if (const std::optional<int> cond = checked_method(hwnd)) into.cond = *cond;
    into.calc_first_day = is_checked(hwnd, IDC_DAYS_FIRST_DAY);
    into.calc_Saturday = is_checked(hwnd, IDC_DAYS_SATURDAY_SUNDAY);
    SYSTEMTIME start{}, end{};
    get_date(hwnd, IDC_DAYS_START, start);
    get_date(hwnd, IDC_DAYS_END, end);
    into.start_date = from_system_time(start);
    into.end_date = from_system_time(end);
}

void DaysDlg::calculate() {
    if (hwnd) read_controls(calc);
    calc.result = count_of(calc);
    if (!hwnd) return;
    set_item_int(hwnd, IDC_DAYS_RESULT, calc.result, L"%i");
    shown = calc;
}

void DaysDlg::note_user_change() {
    DaysCalc now = shown;
    read_controls(now);
    if (!same_inputs(now, shown)) modified = true;
    shown = now;
}

void DaysDlg::end_modal(INT_PTR result) {
    if (result == IDOK) calculate();
    EndDialog(hwnd, result);
}
