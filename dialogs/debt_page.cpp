#include "dialogs/debt_page.h"

#include "dialogs/complex_calc_dlg.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/formula_editor.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "dialogs/record_page.h"
#include "panes/record_form.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <string>

namespace {

// The button and the field of each rate kind, in the order of kRateKinds.
struct KindRow {
    int button;
    int field;
};
const KindRow kKinds[] = {
    {IDC_DEBT_PER_YEAR, IDC_DEBT_YEARLY_RATE},
    {IDC_DEBT_PER_MONTH, IDC_DEBT_MONTHLY_RATE},
    {IDC_DEBT_PER_DAY, IDC_DEBT_DAILY_RATE},
};
const KindRow& kind_row(RateKind kind) { return kKinds[kind_index(kind)]; }
EchoGuard& echo(HWND page) { return record_page_sheet(page).debt_echo; }
// The direction list: item 0 the increase, item 1 the decrease.
constexpr int kDecreaseItem = 1;

RateKind checked_kind(HWND page) {
    for (RateKind kind : kRateKinds)
        if (is_checked(page, kind_row(kind).button)) return kind;
    return RateKind::PerYear;
}

std::wstring field_text(HWND page, int id) {
    std::wstring text;
    return read_item_string(page, id, text);
}

void apply_enabling(HWND page) {
    const RateEnabling enabling = rate_enabling(checked_kind(page));
    for (RateKind kind : kRateKinds) enable_item(page, kind_row(kind).field, enabling.field[kind_index(kind)]);
    enable_item(page, IDC_DEBT_FORMULA, enabling.formula);
}

// Shows the rate of the checked kind in the other two units; the field read stays as typed.
void synchronise_rates(HWND page) {
    const RateKind checked = checked_kind(page);
    const ShownRates shown =
        debt_rates_shown(record_page_pane(page).edit_buffer(), checked, field_text(page, kind_row(checked).field));
    for (RateKind kind : kRateKinds)
        if (kind != checked) SetDlgItemTextW(page, kind_row(kind).field, shown[kind].c_str());
}

void fill(HWND page, const DebtRecord& record) {
    const EchoGuard::Writing writing(echo(page));
    for (int id : {IDC_DEBT_AMOUNT, IDC_DEBT_YEARLY_RATE, IDC_DEBT_MONTHLY_RATE, IDC_DEBT_DAILY_RATE})
        attach_edit_menu(GetDlgItem(page, id));
    fill_rate_list(GetDlgItem(page, IDC_DEBT_YEARLY_RATE), app_rate_tables().refinancing_rates);
    const DebtShown shown = debt_shown(record);
    set_date(page, IDC_DEBT_DATE, to_system_time(shown.date));
    set_item_text(page, IDC_DEBT_AMOUNT, shown.amount.c_str());
    set_item_text(page, kind_row(shown.kind).field, shown.rates[shown.kind].c_str());
    set_check(page, kind_row(shown.kind).button, true);
    synchronise_rates(page);
    apply_enabling(page);
    HWND direction = GetDlgItem(page, IDC_DEBT_DIRECTION);
    for (Message message : {Message::DebtIncrease, Message::DebtDecrease})
        SendMessageW(direction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(message)));
    SendMessageW(direction, CB_SETCURSEL, shown.decrease ? kDecreaseItem : 0, 0);
}

void rate_edited(HWND page) {
    if (echo(page).writing()) return;
    const EchoGuard::Writing writing(echo(page));
    synchronise_rates(page);
}

// Choosing from the list: the field does not show the item yet when the list says so.
void yearly_rate_chosen(HWND page) {
    if (echo(page).writing()) return;
    const EchoGuard::Writing writing(echo(page));
    HWND yearly = GetDlgItem(page, IDC_DEBT_YEARLY_RATE);
    const LRESULT item = SendMessageW(yearly, CB_GETCURSEL, 0, 0);
    const LRESULT length = item == CB_ERR ? CB_ERR : SendMessageW(yearly, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length >= 0) {
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(yearly, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
        SetWindowTextW(yearly, text.c_str());
    }
    synchronise_rates(page);
}

void kind_chosen(HWND page, RateKind kind) {
    DebtRecord& record = record_page_pane(page).edit_buffer();
    // The share gives way to the daily rate it comes to.
    if (shows_rate_share(record, RateKind::PerDay, field_text(page, IDC_DEBT_DAILY_RATE))) {
        const EchoGuard::Writing writing(echo(page));
        set_item_text(page, IDC_DEBT_DAILY_RATE, share_per_day_text(record).c_str());
    }
    choose_rate_kind(record, kind);
    apply_enabling(page);
}

void choose_formula(HWND page) {
    DebtRecord& record = record_page_pane(page).edit_buffer();
    record.denom_days = show_formula_editor(page, record.denom_days, is_checked(page, IDC_DEBT_PER_YEAR));
}

// Over the page, not the sheet: the sheet's tabs below the page stay free to tap.
void show_keypad(HWND page) { record_page_pane(page).keypad().show_for_field(page, GetFocus(), {}, 0); }

void hide_keypad(HWND page) { record_page_pane(page).keypad().hide(); }

using Command = PaneCommand<HWND>;
const Command kCommands[] = {
    // The yearly rate is a combo box, which tells of its focus in its own codes.
    {IDC_DEBT_AMOUNT, EN_SETFOCUS, [](HWND& page) { show_keypad(page); }},
    {IDC_DEBT_AMOUNT, EN_KILLFOCUS, [](HWND& page) { hide_keypad(page); }},
    {IDC_DEBT_YEARLY_RATE, CBN_SETFOCUS, [](HWND& page) { show_keypad(page); }},
    {IDC_DEBT_YEARLY_RATE, CBN_KILLFOCUS, [](HWND& page) { hide_keypad(page); }},
    {IDC_DEBT_YEARLY_RATE, CBN_EDITCHANGE, [](HWND& page) { rate_edited(page); }},
    {IDC_DEBT_YEARLY_RATE, CBN_SELCHANGE, [](HWND& page) { yearly_rate_chosen(page); }},
    {IDC_DEBT_MONTHLY_RATE, EN_SETFOCUS, [](HWND& page) { show_keypad(page); }},
    {IDC_DEBT_MONTHLY_RATE, EN_KILLFOCUS, [](HWND& page) { hide_keypad(page); }},
    {IDC_DEBT_MONTHLY_RATE, EN_CHANGE, [](HWND& page) { rate_edited(page); }},
    {IDC_DEBT_DAILY_RATE, EN_SETFOCUS, [](HWND& page) { show_keypad(page); }},
    {IDC_DEBT_DAILY_RATE, EN_KILLFOCUS, [](HWND& page) { hide_keypad(page); }},
    {IDC_DEBT_DAILY_RATE, EN_CHANGE, [](HWND& page) { rate_edited(page); }},
    {IDC_DEBT_PER_YEAR, BN_CLICKED, [](HWND& page) { kind_chosen(page, RateKind::PerYear); }},
    {IDC_DEBT_PER_MONTH, BN_CLICKED, [](HWND& page) { kind_chosen(page, RateKind::PerMonth); }},
    {IDC_DEBT_PER_DAY, BN_CLICKED, [](HWND& page) { kind_chosen(page, RateKind::PerDay); }},
    {IDC_DEBT_FORMULA, BN_CLICKED, [](HWND& page) { choose_formula(page); }},
};

void on_command(HWND page, int id, int code) { run_command(kCommands, page, id, code); }

// Takes the page into the edit buffer. Both numbers are read even when the first is wrong, so
// the user hears of each; the sheet then stays open on this page.
LONG_PTR apply(HWND page, DebtRecord& record) {
    SYSTEMTIME picked{};
    get_date(page, IDC_DEBT_DATE, picked);
    const RateKind kind = checked_kind(page);
    const DebtApplied applied = apply_debt(
        record, {from_system_time(picked), field_text(page, IDC_DEBT_AMOUNT),
                 SendDlgItemMessageW(page, IDC_DEBT_DIRECTION, CB_GETCURSEL, 0, 0) == kDecreaseItem, kind,
                 field_text(page, kind_row(kind).field)});
    if (!applied.amount_read) refuse_number(page, IDC_DEBT_AMOUNT);
    if (!applied.rate_read) refuse_number(page, kind_row(kind).field);
    return applied.accepted() ? PSNRET_NOERROR : PSNRET_INVALID;
}

const RecordPage kDebtPage = {fill, on_command, apply};

}  // namespace

INT_PTR debt_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    return record_page_proc(page, msg, wp, lp, kDebtPage);
}
