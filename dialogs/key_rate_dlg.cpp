/*
 * Runs a modal dialog on a private copy of the fill options. The entry function at the end puts
 * that copy in a Session on its stack and hands its address to the dialog procedure, which finds
 * it again for each message. The controls are filled from the Session once, when the dialog
 * starts, and read back only on OK. The caller's options are overwritten only when the dialog
 * ended with IDOK, so a cancelled run changes nothing.
 */
#include "dialogs/key_rate_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/pane_dialog.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/pane_modal.h"
#include "panes/key_rate_pane.h"

#include <string_view>

namespace {

// The radio of each way to fill.
struct ChoiceRadio {
    KeyRateChoice choice;
    int id;
};
// Used both ways: filling checks the radio whose choice matches, reading walks the rows in this
// order and takes the first one checked.
const ChoiceRadio kChoiceRadios[] = {{KeyRateChoice::KeyRate, IDC_KEY_RATE_YEARLY},
                                     {KeyRateChoice::Share300, IDC_KEY_RATE_300},
                                     {KeyRateChoice::Share150, IDC_KEY_RATE_150},
                                     {KeyRateChoice::OtherShare, IDC_KEY_RATE_SHARE}};

// Lives for one run of the dialog. The options are a working copy, the rates stay the caller's and
// must outlive the run, and the keypad is destroyed together with the Session.
struct Session {
    KeyRateFillOptions options;
    const RateTables* rates = nullptr;
    KeyPad keypad;
};

bool yearly(HWND dlg) { return is_checked(dlg, IDC_KEY_RATE_YEARLY); }

// The share's field is for another share only; a daily rate has no year to follow; the dates
// belong to a moratorium that is left out.
void apply_enabling(HWND dlg) {
    enable_item(dlg, IDC_KEY_RATE_SHARE_DENOM, is_checked(dlg, IDC_KEY_RATE_SHARE));
    enable_item(dlg, IDC_KEY_RATE_DENOM_365, yearly(dlg));
    enable_item(dlg, IDC_KEY_RATE_DENOM_YEAR, yearly(dlg));
    const bool moratorium = is_checked(dlg, IDC_KEY_RATE_MORATORIUM);
    enable_item(dlg, IDC_KEY_RATE_MORATORIUM_FROM, moratorium);
    enable_item(dlg, IDC_KEY_RATE_MORATORIUM_TO, moratorium);
}

KeyRateChoice checked_choice(HWND dlg) {
    for (const ChoiceRadio& radio : kChoiceRadios)
        if (is_checked(dlg, radio.id)) return radio.choice;
    // With no radio checked the full key rate is taken, so the caller always gets a valid choice.
    return KeyRateChoice::KeyRate;
}

std::wstring table_words(const RateTables& rates) {
    // front() and back() below need at least one entry, so the empty table is answered first.
    if (rates.key_rates.empty())
        return in_language(L"The rates file lists no key rates by date.", L"В файле ставок нет ключевых ставок по датам.");
    // Names the start of the first entry and the start of the last one, which has no end of its
    // own here, hence "and on". This reads rightly only while the entries are in date order.
    return in_language(L"Key rates of the rates file: from ", L"Ключевые ставки файла ставок: с ") +
           dotted_date(rates.key_rates.front().from) + in_language(L" to ", L" по ") + dotted_date(rates.key_rates.back().from) +
           in_language(L" and on", L" и далее");
}

void fill(HWND dlg, const Session& s) {
    const KeyRateChoice choice = key_rate_choice(s.options);
    for (const ChoiceRadio& radio : kChoiceRadios)
        set_check(dlg, radio.id, radio.choice == choice);
    // The denominator is written only for another share; for the other choices the field is left
    // as it is.
    if (choice == KeyRateChoice::OtherShare)
        set_item_text(dlg, IDC_KEY_RATE_SHARE_DENOM, share_denominator_text(s.options).c_str());
    set_check(dlg, IDC_KEY_RATE_DENOM_365, !s.options.denominator_by_year);
    set_check(dlg, IDC_KEY_RATE_DENOM_YEAR, s.options.denominator_by_year);
    // The dates come from the options, else from the rates file, else both are today. Only a
    // moratorium in the options sets the check mark, so one known just from the rates file is
    // offered unchecked, with its dates ready.
    const std::optional<DateSpan> span = s.options.moratorium ? s.options.moratorium : s.rates->moratorium;
    set_check(dlg, IDC_KEY_RATE_MORATORIUM, s.options.moratorium.has_value());
    const CalcDate today = local_today();
    set_date(dlg, IDC_KEY_RATE_MORATORIUM_FROM, to_system_time(span ? span->first : today));
    set_date(dlg, IDC_KEY_RATE_MORATORIUM_TO, to_system_time(span ? span->last : today));
    set_item_text(dlg, IDC_KEY_RATE_TABLE, table_words(*s.rates).c_str());
    // Must come last, as it enables the fields by the check marks set above.
    apply_enabling(dlg);
}

// The controls into the options; false, with the user told why, when something is refused.
bool read(HWND dlg, Session& s) {
    KeyRateTyped typed;
    typed.choice = checked_choice(dlg);
    read_item_string(dlg, IDC_KEY_RATE_SHARE_DENOM, typed.share_denominator);
    typed.denominator_by_year = is_checked(dlg, IDC_KEY_RATE_DENOM_YEAR);
    if (is_checked(dlg, IDC_KEY_RATE_MORATORIUM)) {
        SYSTEMTIME first{}, last{};
        get_date(dlg, IDC_KEY_RATE_MORATORIUM_FROM, first);
        get_date(dlg, IDC_KEY_RATE_MORATORIUM_TO, last);
        typed.moratorium = DateSpan{from_system_time(first), from_system_time(last)};
    }
    // The typed values are judged together with the options as they stand. The result goes into
    // the Session only when nothing was refused, so a refused OK leaves the earlier options whole.
    const KeyRateTaken taken = take_key_rate_choice(s.options, typed);
    switch (taken.refused) {
    case KeyRateRefused::ShareDenominator:
        refuse_number(dlg, IDC_KEY_RATE_SHARE_DENOM);
        return false;
    case KeyRateRefused::MoratoriumOrder:
        MessageBoxW(dlg, in_language(L"The moratorium ends before it begins.", L"Мораторий кончается раньше, чем начинается.").c_str(),
                    message_text(Message::Error), MB_ICONWARNING);
        return false;
    case KeyRateRefused::Nothing: break;
    }
    s.options = taken.options;
    return true;
}

void on_command(HWND dlg, Session& s, int id, int code) {
    // The two keypad lines stand before the switch because the field's notifications also go on to
    // its default branch.
    if (id == IDC_KEY_RATE_SHARE_DENOM && code == EN_SETFOCUS) show_keypad_for_focus(s.keypad, dlg, true, {});
    if (id == IDC_KEY_RATE_SHARE_DENOM && code == EN_KILLFOCUS) s.keypad.hide();
    switch (id) {
    case IDOK:
        // A refused value keeps the dialog open, so the user can correct it and press OK again.
        if (read(dlg, s))
            EndDialog(dlg, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dlg, IDCANCEL);
        break;
    default:
        // A click on a radio or the moratorium box lands here. Other notifications do too, which
        // does no harm: the enabling is worked out afresh from the check marks each time.
        apply_enabling(dlg);
    }
}

INT_PTR dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = dialog_object<Session>(dlg, msg, lp);
    if (!s)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        init_fullscreen_dialog(dlg, IDR_MENUBAR_OK_CANCEL);
        attach_edit_menu(GetDlgItem(dlg, IDC_KEY_RATE_SHARE_DENOM));
        fill(dlg, *s);
        return TRUE;
    case WM_PAINT:
        paint_pane_dialog(dlg, in_language(L"Key rate periods", L"Периоды ключевой ставки").c_str());
        return TRUE;
    case WM_COMMAND:
        on_command(dlg, *s, LOWORD(wp), HIWORD(wp));
        return TRUE;
    }
    return FALSE;
}

} // namespace

bool run_key_rate_dialog(HWND owner, KeyRateFillOptions& options, const RateTables& rates) {
    // The dialog holds a pointer to this local, which works because the modal run returns only
    // after the dialog has ended.
    Session session{options, &rates, {}};
    if (run_pane_modal(IDD_KEY_RATE, owner, dialog_proc, dialog_param(session)) != IDOK)
        return false;
    options = session.options;
    return true;
}
