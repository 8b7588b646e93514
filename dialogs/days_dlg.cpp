#include "dialogs/days_dlg.h"

#include "dialogs/dialog_object.h"
#include "calendar/calc_date.h"
#include "files/calc_files.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_modal.h"
#include "panes/data_notices.h"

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

std::optional<std::int32_t> checked_method(HWND dialog) {
    for (const MethodRadio& radio : kMethodRadios)
        if (is_checked(dialog, radio.id)) return radio.cond;
    return std::nullopt;
}

using Command = PaneCommand<DaysDlg>;
const Command kCommands[] = {
    {IDC_DAYS_CALCULATE, kAnyCode, [](DaysDlg& p) { p.on_calculate_clicked(); }},
    {IDOK, kAnyCode, [](DaysDlg& p) { p.end_modal_run(IDOK); }},
    {IDCANCEL, kAnyCode, [](DaysDlg& p) { p.end_modal_run(IDCANCEL); }},
    // The choices of the count: a click may change what the calculation would count.
    {IDC_DAYS_FIRST_DAY, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_SUNDAY, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_SATURDAY_SUNDAY, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_CALENDAR, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_AMERICAN, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_EUROPEAN, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_OFF_AND_HOLIDAYS, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
    {IDC_DAYS_WORKING, BN_CLICKED, [](DaysDlg& p) { p.note_user_change(); }},
};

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
    held_in(path);
    return IO_Error::Success;
}

void DaysDlg::data_files_reloaded() {
    model_.count(app_calcs());
    // An empty result field stays empty: nothing was counted yet.
    if (hwnd && GetWindowTextLengthW(GetDlgItem(hwnd, IDC_DAYS_RESULT)) > 0)
        set_item_text(hwnd, IDC_DAYS_RESULT, model_.result_text().c_str());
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
    if (modal)
        init_fullscreen_dialog(dialog, IDR_MENUBAR_OK_CANCEL);
    else
        place_pane_window(dialog);
    attach_edit_menu(GetDlgItem(dialog, IDC_DAYS_RESULT));
    fill_controls();
    return TRUE;
}

void DaysDlg::on_command(int id, int code) {
    // Any click (or menu command) may have changed the method.
    if (code == BN_CLICKED) apply_week_kind_rule();
    run_command(kCommands, *this, id, code);
}

void DaysDlg::on_calculate_clicked() {
    calculate();
    notices_.tell(hwnd, days_notices(calc, app_calcs()));
    modified = true;
}

void DaysDlg::end_modal_run(INT_PTR result) {
    if (modal) end_modal(result);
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
    const std::int32_t method = shown_method(calc.cond);
    for (const MethodRadio& radio : kMethodRadios) set_check(hwnd, radio.id, radio.cond == method);
    set_check(hwnd, IDC_DAYS_FIRST_DAY, calc.calc_first_day);
    set_check(hwnd, IDC_DAYS_SATURDAY_SUNDAY, calc.calc_Saturday);
    set_check(hwnd, IDC_DAYS_SUNDAY, !calc.calc_Saturday);
    set_date(hwnd, IDC_DAYS_START, to_system_time(calc.start_date));
    set_date(hwnd, IDC_DAYS_END, to_system_time(calc.end_date));
    enable_item(hwnd, IDC_DAYS_FIRST_DAY, calc.enabled_calc_first_day);
    apply_week_kind_rule();
    model_.filled(choice());
}

void DaysDlg::apply_week_kind_rule() {
    const bool week_counts = week_kind_applies(checked_method(hwnd));
    enable_item(hwnd, IDC_DAYS_SUNDAY, week_counts);
    enable_item(hwnd, IDC_DAYS_SATURDAY_SUNDAY, week_counts);
}

DaysChoice DaysDlg::choice() const {
    SYSTEMTIME start{}, end{};
    get_date(hwnd, IDC_DAYS_START, start);
    get_date(hwnd, IDC_DAYS_END, end);
    return {checked_method(hwnd), is_checked(hwnd, IDC_DAYS_FIRST_DAY), is_checked(hwnd, IDC_DAYS_SATURDAY_SUNDAY),
            from_system_time(start), from_system_time(end)};
}

void DaysDlg::calculate() {
    if (!hwnd) {
        model_.count(app_calcs());
        return;
    }
    set_item_text(hwnd, IDC_DAYS_RESULT, model_.calculate(choice(), app_calcs()).c_str());
}

void DaysDlg::note_user_change() {
    if (model_.user_changed(choice())) modified = true;
}

void DaysDlg::end_modal(INT_PTR result) {
    if (result == IDOK) calculate();
    EndDialog(hwnd, result);
}
