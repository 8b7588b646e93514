/*
 * Runs the settings dialog on a private copy of the calculation and writes that copy back only
 * after the dialog ends with OK. The controls are filled from the copy through the pane model, and
 * picking another rule set changes the copy at once and redraws whatever depends on the set. The
 * other controls are read only on closing, when a cap or percent that cannot be parsed keeps the
 * dialog open. The window procedure must receive its session in WM_INITDIALOG before anything else
 * runs, because every helper finds its state through the window.
 */
#include "dialogs/penalty_settings_dlg.h"

#include "dialogs/dialog_object.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/key_pad.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "panes/penalty_pane.h"
#include "penalty/penalty_words.h"
#include "resources/resource.h"
#include "texts/localization.h"

namespace {

// The settings being edited, seen through a pane model of their own for what the chosen set offers.
struct Session {
    // Must stay declared before view: members are initialised in declaration order, and view is
    // constructed from this one.
    PenaltyCalculation edited;
    const PenaltyRules& rules;
    PenaltyPane view;
    KeyPad keypad;
};

Session& session_of(HWND dlg) { return *dialog_object<Session>(dlg); }

// What the chosen set offers: its act, its moratorium switch and its own percent.
void show_set(HWND dlg) {
    // Runs at the start and after each change of set. A set name that rules does not know gives a
    // null pointer here and an empty act text.
    Session& session = session_of(dlg);
    const PenaltyRuleSet* set = session.rules.find(session.edited.rules);
    set_item_text(dlg, IDC_PENALTY_RULE_ACT, set ? rules_act(*set).c_str() : L"");
    enable_item(dlg, IDC_PENALTY_MORATORIUM, session.view.has_optional_moratorium());
    set_check(dlg, IDC_PENALTY_MORATORIUM, session.view.moratorium_on());
    enable_item(dlg, IDC_PENALTY_PERCENT, session.view.has_own_percent());
    const std::optional<PercentE4> percent = session.view.percent_in_force();
    set_item_text(dlg, IDC_PENALTY_PERCENT, percent ? PenaltyPane::percent_field_text(*percent).c_str() : L"");
    set_item_text(dlg, IDC_PENALTY_CAP, session.view.cap_field_text().c_str());
}

void fill(HWND dlg) {
    init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
    Session& session = session_of(dlg);
    // The position of a title in this list is later used as an index into rules.sets, so the
    // titles have to be added in the same order as the sets.
    HWND sets = GetDlgItem(dlg, IDC_PENALTY_RULE_SET);
    for (const std::wstring& title : session.view.rule_titles())
        SendMessageW(sets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    const std::optional<std::size_t> chosen = session.view.chosen_rules();
    // CB_SETCURSEL with -1 leaves the combo with nothing selected, which is the case when the
    // calculation's set is not among those offered.
    SendMessageW(sets, CB_SETCURSEL, chosen ? static_cast<WPARAM>(*chosen) : static_cast<WPARAM>(-1), 0);
    set_check(dlg, IDC_PENALTY_MOVE_DUE, session.edited.move_due_date);
    set_check(dlg, IDC_PENALTY_NAMED_DEBT, session.edited.pay_named_debt);
    attach_edit_menu(GetDlgItem(dlg, IDC_PENALTY_PERCENT));
    attach_edit_menu(GetDlgItem(dlg, IDC_PENALTY_CAP));
    show_set(dlg);
}

// Another set: its own moratorium default and percent, not the last set's.
void set_chosen(HWND dlg) {
    Session& session = session_of(dlg);
    const int item = get_combo_selection(dlg, IDC_PENALTY_RULE_SET);
    if (item < 0 || static_cast<std::size_t>(item) >= session.rules.sets.size()) return;
    // Picking the current set again must not reach the resets below, which would drop the user's
    // own percent, cap and moratorium choice.
    if (session.rules.sets[static_cast<std::size_t>(item)].name == session.edited.rules) return;
    session.edited.rules = session.rules.sets[static_cast<std::size_t>(item)].name;
    // -1 stands for no choice by the user; close() stores 1 or 0 once the box differs from what is
    // in force.
    session.edited.moratorium = -1;
    session.edited.fixed_percent.reset();
    session.edited.cap.reset();
    show_set(dlg);
}

// Both numbers are parsed before anything is stored, so a refused cap or percent leaves the edited
// copy as it was and the dialog open.
void close(HWND dlg) {
    Session& session = session_of(dlg);
    std::wstring typed_cap;
    read_item_string(dlg, IDC_PENALTY_CAP, typed_cap);
    const std::optional<PenaltyCap> cap = PenaltyPane::typed_cap(typed_cap);
    if (!cap) {
        refuse_number(dlg, IDC_PENALTY_CAP);
        return;
    }
    // When the set has no percent of its own the field is disabled, and its text is neither read
    // nor able to block closing.
    if (session.view.has_own_percent()) {
        std::wstring typed;
        const std::optional<PercentE4> percent = PenaltyPane::typed_percent(read_item_string(dlg, IDC_PENALTY_PERCENT, typed));
        if (!percent) {
            refuse_number(dlg, IDC_PENALTY_PERCENT);
            return;
        }
        // The set's own percent stays the set's: only another one is the user's.
        if (percent != session.view.percent_in_force()) session.edited.fixed_percent = percent;
    }
    // The cap in force stays where it comes from (the set's stays the set's); another is the user's.
    if (typed_cap != session.view.cap_field_text()) session.edited.cap = cap;
    // Stored only on a difference, so an untouched box keeps -1. With -1 and the moratorium in
    // force, leaving the box checked changes nothing, while clearing it stores 0.
    if (session.view.has_optional_moratorium() && is_checked(dlg, IDC_PENALTY_MORATORIUM) != session.view.moratorium_on())
        session.edited.moratorium = is_checked(dlg, IDC_PENALTY_MORATORIUM) ? 1 : 0;
    session.edited.move_due_date = is_checked(dlg, IDC_PENALTY_MOVE_DUE);
    session.edited.pay_named_debt = is_checked(dlg, IDC_PENALTY_NAMED_DEBT);
    EndDialog(dlg, IDOK);
}

using Command = PaneCommand<HWND>;
const Command kCommands[] = {
    {IDC_PENALTY_RULE_SET, CBN_SELCHANGE, [](HWND& dlg) { set_chosen(dlg); }},
    {IDC_PENALTY_PERCENT, EN_SETFOCUS, [](HWND& dlg) { show_keypad_for_focus(session_of(dlg).keypad, dlg, true, {}); }},
    {IDC_PENALTY_PERCENT, EN_KILLFOCUS, [](HWND& dlg) { session_of(dlg).keypad.hide(); }},
    {IDC_PENALTY_CAP, EN_SETFOCUS, [](HWND& dlg) { show_keypad_for_focus(session_of(dlg).keypad, dlg, true, {}); }},
    {IDC_PENALTY_CAP, EN_KILLFOCUS, [](HWND& dlg) { session_of(dlg).keypad.hide(); }},
    // There is no cancel: the Escape key closes the dialog as its OK does.
    {IDOK, kAnyCode, [](HWND& dlg) { close(dlg); }},
    {IDCANCEL, kAnyCode, [](HWND& dlg) { close(dlg); }},
};

INT_PTR settings_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        // Ties the session to the window; fill() already looks it up, so this has to come first.
        dialog_object<Session>(dlg, msg, lp);
        fill(dlg);
        return TRUE;
    case WM_COMMAND: run_command(kCommands, dlg, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT: paint_pane_dialog(dlg, message_text(Message::CalculationSettings)); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

bool edit_penalty_settings(HWND owner, PenaltyCalculation& calc, const PenaltyRules& rules, const PenaltyCalendar& calendar) {
    LPCDLGTEMPLATEW tmpl = localized_template(IDD_PENALTY_SETTINGS);
    if (!tmpl) return false;
    // The view's initialiser refers to session.edited inside the object being built, which works
    // because edited is complete by then. The session lives on this stack frame for as long as the
    // modal dialog runs.
    Session session{calc, rules, {session.edited, rules, calendar}, {}};
    // A dialog that could not be created returns a value other than IDOK too, so calc is left
    // alone in that case as well.
    if (DialogBoxIndirectParamW(platform_instance(), tmpl, owner, settings_proc, dialog_param(session)) != IDOK) return false;
    calc = session.edited;
    return true;
}
