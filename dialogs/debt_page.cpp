#include "dialogs/debt_page.h"

#include "dialogs/pane_dialog.h"
#include "panes/rate_trio.h"
#include "dialogs/formula_editor.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/record_page.h"

#include <cmath>
#include <cstdint>

namespace {

// Set while the page writes its own fields, whose change notifications must not start the
// rate synchronisation again.
bool g_writing_fields = false;

class WritingFields {
public:
    WritingFields() { g_writing_fields = true; }
    ~WritingFields() { g_writing_fields = false; }
    WritingFields(const WritingFields&) = delete;
    WritingFields& operator=(const WritingFields&) = delete;
};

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
// The direction list: item 0 the increase, item 1 the decrease.
constexpr int kDecreaseItem = 1;
// The keypad stands in the sheet's bottom-right corner, this far from its right and bottom edges.
constexpr int kKeypadRight = 113;
constexpr int kKeypadBottom = 85;

RateKind checked_kind(HWND page) {
    for (RateKind kind : kRateKinds)
        if (is_checked(page, kind_row(kind).button)) return kind;
    return RateKind::PerYear;
}

void apply_enabling(HWND page) {
    const RateKind checked = checked_kind(page);
    for (RateKind kind : kRateKinds) enable_item(page, kind_row(kind).field, kind == checked);
    enable_item(page, IDC_DEBT_FORMULA, has_formula(checked));
}

// Shows the rate of the checked kind in the other two units; the field read stays as typed.
void synchronise_rates(HWND page) {
    const RateKind checked = checked_kind(page);
    std::wstring typed;
    const ShownRates shown = shown_rates(read_item_string(page, kind_row(checked).field, typed), checked);
    for (RateKind kind : kRateKinds)
        if (kind != checked) SetDlgItemTextW(page, kind_row(kind).field, shown[kind].c_str());
}

void fill(HWND page, const DebtRecord& record) {
    const WritingFields writing;
    for (int id : {IDC_DEBT_AMOUNT, IDC_DEBT_YEARLY_RATE, IDC_DEBT_MONTHLY_RATE, IDC_DEBT_DAILY_RATE})
        attach_edit_menu(GetDlgItem(page, id));
    fill_rate_list(GetDlgItem(page, IDC_DEBT_YEARLY_RATE), app_rate_tables().refinancing_rates);
    set_date(page, IDC_DEBT_DATE, to_system_time(record.date));
    set_item_figure(page, IDC_DEBT_AMOUNT, std::fabs(record.amount));
    const RateKind kind = rate_kind_of(record.id_percent);
    set_item_text(page, kind_row(kind).field, rate_text(record.ymd_percent, kind).c_str());
    set_check(page, kind_row(kind).button, true);
    synchronise_rates(page);
    apply_enabling(page);
    HWND direction = GetDlgItem(page, IDC_DEBT_DIRECTION);
    for (Message message : {Message::DebtIncrease, Message::DebtDecrease})
        SendMessageW(direction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(message)));
    SendMessageW(direction, CB_SETCURSEL, record.amount < 0.0 ? kDecreaseItem : 0, 0);
}

void rate_edited(HWND page) {
    if (g_writing_fields) return;
    const WritingFields writing;
    synchronise_rates(page);
}

// Choosing from the list: the field does not show the item yet when the list says so.
void yearly_rate_chosen(HWND page) {
    if (g_writing_fields) return;
    const WritingFields writing;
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

// A click on a kind, the checked one's included, also resets a denominator the formula editor chose.
void kind_chosen(HWND page, RateKind kind) {
    DebtRecord& record = record_page_pane(page).edit_buffer();
    record.id_percent = kind_code(kind);
    record.denom_days = default_denominator(kind);
    apply_enabling(page);
}

void choose_formula(HWND page) {
    DebtRecord& record = record_page_pane(page).edit_buffer();
    record.denom_days = show_formula_editor(page, record.denom_days, is_checked(page, IDC_DEBT_PER_YEAR));
}

void show_keypad(HWND page) {
    HWND sheet = GetParent(page);
    RECT client{};
    GetClientRect(sheet, &client);
    record_page_pane(page).keypad().show_at(sheet, client.right - kKeypadRight, client.bottom - kKeypadBottom);
}

bool is_number_field(int id) {
    return id == IDC_DEBT_AMOUNT || id == IDC_DEBT_YEARLY_RATE || id == IDC_DEBT_MONTHLY_RATE || id == IDC_DEBT_DAILY_RATE;
}
// The yearly rate is a combo box, which tells of its focus in its own codes.
bool gains_focus(int id, int code) { return code == (id == IDC_DEBT_YEARLY_RATE ? CBN_SETFOCUS : EN_SETFOCUS); }
bool loses_focus(int id, int code) { return code == (id == IDC_DEBT_YEARLY_RATE ? CBN_KILLFOCUS : EN_KILLFOCUS); }

RateKind kind_of_button(int id) {
    for (RateKind kind : kRateKinds)
        if (kind_row(kind).button == id) return kind;
    return RateKind::PerYear;
}

void on_command(HWND page, int id, int code) {
    if (is_number_field(id) && gains_focus(id, code)) show_keypad(page);
    if (is_number_field(id) && loses_focus(id, code)) record_page_pane(page).keypad().hide();
    switch (id) {
    case IDC_DEBT_YEARLY_RATE:
        if (code == CBN_EDITCHANGE) rate_edited(page);
        if (code == CBN_SELCHANGE) yearly_rate_chosen(page);
        break;
    case IDC_DEBT_MONTHLY_RATE:
    case IDC_DEBT_DAILY_RATE:
        if (code == EN_CHANGE) rate_edited(page);
        break;
    case IDC_DEBT_PER_YEAR:
    case IDC_DEBT_PER_MONTH:
    case IDC_DEBT_PER_DAY:
        if (code == BN_CLICKED) kind_chosen(page, kind_of_button(id));
        break;
    case IDC_DEBT_FORMULA:
        if (code == BN_CLICKED) choose_formula(page);
        break;
    default: break;
    }
}

// Takes the page into the edit buffer. Both numbers are read even when the first is wrong, so
// the user hears of each; the sheet then stays open on this page.
LONG_PTR apply(HWND page, DebtRecord& record) {
    SYSTEMTIME picked{};
    get_date(page, IDC_DEBT_DATE, picked);
    record.date = from_system_time(picked);
    // A typed sign is kept, and a decrease turns it around.
    const bool amount_read = read_number(page, IDC_DEBT_AMOUNT, record.amount);
    if (amount_read && SendDlgItemMessageW(page, IDC_DEBT_DIRECTION, CB_GETCURSEL, 0, 0) == kDecreaseItem)
        record.amount = -record.amount;
    const bool rate_read = read_number(page, kind_row(checked_kind(page)).field, record.ymd_percent);
    return amount_read && rate_read ? PSNRET_NOERROR : PSNRET_INVALID;
}

const RecordPage kDebtPage = {fill, on_command, apply};

}  // namespace

INT_PTR debt_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    return record_page_proc(page, msg, wp, lp, kDebtPage);
}
