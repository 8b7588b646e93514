#include "dialogs/calc_settings_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/nds_dlg.h"
#include "dialogs/pane_dialog.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/localized_template.h"

#include <cstdint>


namespace {

// The method buttons in the order closing looks for the checked one; the screen shows
// "Working days" above "Days off and holidays".
struct MethodButton {
    int id;
    std::int32_t cond;
};
const MethodButton kMethodButtons[] = {
    {IDC_SETTINGS_CALENDAR_DAYS, CalendarDays},
    {IDC_SETTINGS_AMERICAN_360, American360},
    {IDC_SETTINGS_EUROPEAN_360, European360},
    {IDC_SETTINGS_DAYS_OFF_AND_HOLIDAYS, DaysOffAndHolidays},
    {IDC_SETTINGS_WORKING_DAYS, WorkingDays},
};

// The settings being edited, and the keypad of the VAT rate's field.
struct Session {
    CalcSettings edited;
    KeyPad keypad;
};

Session& session_of(HWND dlg) { return *dialog_object<Session>(dlg); }
CalcSettings& settings_of(HWND dlg) { return session_of(dlg).edited; }

// The 360/30 methods count every month as 30 days, so the days off of the week mean nothing to them.
void apply_enabling(HWND dlg) {
    const bool by_360 = is_checked(dlg, IDC_SETTINGS_AMERICAN_360) || is_checked(dlg, IDC_SETTINGS_EUROPEAN_360);
    enable_item(dlg, IDC_SETTINGS_SUNDAY, !by_360);
    enable_item(dlg, IDC_SETTINGS_SATURDAY_SUNDAY, !by_360);
}

void fill(HWND dlg, const CalcSettings& settings) {
    init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
    HWND rates = GetDlgItem(dlg, IDC_SETTINGS_VAT_RATE);
    fill_rate_list(rates, app_rate_tables().vat_rates);
    attach_edit_menu(rates);
    set_item_figure(dlg, IDC_SETTINGS_VAT_RATE, settings.nds_percent, FigureKind::Rate);
    int method = IDC_SETTINGS_CALENDAR_DAYS;
    for (const MethodButton& button : kMethodButtons)
        if (button.cond == settings.cond) method = button.id;
    set_check(dlg, method, true);
    set_check(dlg, settings.calc_Saturday ? IDC_SETTINGS_SATURDAY_SUNDAY : IDC_SETTINGS_SUNDAY, true);
    set_check(dlg, IDC_SETTINGS_VAT_INCLUDED, settings.nds_enable);
    apply_enabling(dlg);
}

void close(HWND dlg) {
    CalcSettings& settings = settings_of(dlg);
    // A rate that does not read keeps the rate there was, without a word.
    double rate = settings.nds_percent;
    read_number(dlg, IDC_SETTINGS_VAT_RATE, rate, false);
    if (!vat_rate_valid(rate)) {
        refuse_number(dlg, IDC_SETTINGS_VAT_RATE);
        return;
    }
    settings.nds_percent = rate;
    for (const MethodButton& button : kMethodButtons) {
        if (!is_checked(dlg, button.id)) continue;
        settings.cond = button.cond;
        break;
    }
    settings.calc_Saturday = is_checked(dlg, IDC_SETTINGS_SATURDAY_SUNDAY);
    settings.nds_enable = is_checked(dlg, IDC_SETTINGS_VAT_INCLUDED);
    EndDialog(dlg, IDOK);
}

void on_command(HWND dlg, int id, int code) {
    if (id == IDC_SETTINGS_VAT_RATE && code == CBN_SETFOCUS) show_keypad_for_focus(session_of(dlg).keypad, dlg, true, {});
    if (id == IDC_SETTINGS_VAT_RATE && code == CBN_KILLFOCUS) session_of(dlg).keypad.hide();
    // There is no cancel: the Escape key closes the dialog as its OK does.
    if (id == IDOK || id == IDCANCEL) close(dlg);
    // Every click, the radio buttons' included, may have changed the method.
    if (code == 0 && IsWindow(dlg)) apply_enabling(dlg);
}

INT_PTR settings_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        fill(dlg, dialog_object<Session>(dlg, msg, lp)->edited);
        return TRUE;
    case WM_COMMAND: on_command(dlg, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT: paint_pane_dialog(dlg, message_text(Message::CalculationSettings)); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void edit_calc_settings(HWND owner, CalcSettings& settings) {
    LPCDLGTEMPLATEW tmpl = localized_template(IDD_CALC_SETTINGS);
    if (!tmpl) return;
    Session session{settings, {}};
    if (DialogBoxIndirectParamW(platform_instance(), tmpl, owner, settings_proc, dialog_param(session)) == IDOK)
        settings = session.edited;
}
