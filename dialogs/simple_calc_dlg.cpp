// The simple calculation pane. The record follows the controls at each calculation and before a
// save; the rate kind, the denominator, the VAT setting and what the days dialog hands back go
// into it at once.
#include "dialogs/simple_calc_dlg.h"

#include "dialogs/nds_dlg.h"
#include "dialogs/pane_dialog.h"
#include "dialogs/poshlina_dlg.h"
#include "dialogs/settings_summary_dlg.h"
#include "settings/law_setting.h"
#include "files/calc_files.h"
#include "panes/figure_text.h"
#include "panes/rate_trio.h"
#include "dialogs/days_dlg.h"
#include "dialogs/formula_editor.h"
#include "dialogs/report_dlg.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"

#include <cmath>
#include <string>

namespace {

constexpr int kAmountReadLimit = 40;  // characters of the amount field that count

// The radio and the rate field of each rate kind, in the order of kRateKinds.
struct KindRow {
    int radio;
    int rate_field;
};
constexpr KindRow kKinds[] = {
    {IDC_SIMPLE_PER_YEAR, IDC_SIMPLE_YEAR_RATE},
    {IDC_SIMPLE_PER_MONTH, IDC_SIMPLE_MONTH_RATE},
    {IDC_SIMPLE_PER_DAY, IDC_SIMPLE_DAY_RATE},
};

const KindRow& kind_row(RateKind kind) { return kKinds[kind_index(kind)]; }

// Sets a flag for as long as it lives, and puts back what it was.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};


bool same_date(const CalcDate& a, const CalcDate& b) { return compare_dates(a, b) == 0; }

}  // namespace

SimpleCalcDlg::SimpleCalcDlg() : CalcWnd(1, Message::SimpleCalculation) { calc.reset(app_rate_tables()); }

void SimpleCalcDlg::show(HWND parent) {
    const bool made_before = hwnd != nullptr;
    show_pane_dialog(*this, IDD_SIMPLE_CALC, parent, dialog_proc);
    // The law may have changed while another pane was shown.
    if (made_before) show_state_tax_buttons();
}

void SimpleCalcDlg::new_calc() {
    calc.reset(app_rate_tables());
    file_name.clear();
    modified = false;
    if (!hwnd) return;
    show_record();
    FlagScope program(writing);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_DAYS, L"");
}

int SimpleCalcDlg::load(const std::wstring& path) {
    // Read into a copy, so a file that fails halfway leaves the pane exactly as it was.
    SimpleCalc read = calc;
    const IO_Error::ErrorCode code = read_simple_calc(path, read);
    if (code != IO_Error::Success) return code;
    calc = read;
    file_name = path;
    if (hwnd) {
        show_record();
        calculate(Asker::File);
    }
    modified = false;
    return IO_Error::Success;
}

int SimpleCalcDlg::save(const std::wstring& path) {
    // The file must hold what the screen shows: a field that does not read (its message was
    // shown) writes nothing.
    if (hwnd && calculate(Asker::File) == Outcome::Unread) return IO_Error::IoError;
    const IO_Error::ErrorCode code = write_simple_calc(path, calc);
    if (code != IO_Error::Success) return code;
    file_name = path;
    modified = false;
    return IO_Error::Success;
}

bool SimpleCalcDlg::fields_read() { return !hwnd || calculate(Asker::File) != Outcome::Unread; }

void SimpleCalcDlg::show_settings() { show_settings_summary(hwnd ? hwnd : main_window(), calc); }

void SimpleCalcDlg::show_report() {
    if (hwnd && calculate(Asker::Button) != Outcome::Done) return;
    const Report report = make_simple_report(calc, app_calcs(), report_context(app_calcs(), holidays_path_in_use()));
    report_command(hwnd ? hwnd : main_window(), report, file_name);
}

void SimpleCalcDlg::data_files_reloaded() {
    if (!hwnd) return;
    {
        // The list is filled anew; what the field holds stays.
        FlagScope program(writing);
        std::wstring year_rate;
        read_item_string(hwnd, IDC_SIMPLE_YEAR_RATE, year_rate);
        fill_rate_list();
        SetDlgItemTextW(hwnd, IDC_SIMPLE_YEAR_RATE, year_rate.c_str());
    }
    preview_days();
    // Figures already shown are counted again under the new calendar; a field that does not read
    // any more leaves no stale figure behind.
    if (GetWindowTextLengthW(GetDlgItem(hwnd, IDC_SIMPLE_INTEREST)) != 0 && calculate(Asker::Refresh) != Outcome::Done)
        clear_results();
}

INT_PTR SimpleCalcDlg::dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongW(dlg, DWL_USER, lp);
    auto* pane = reinterpret_cast<SimpleCalcDlg*>(GetWindowLongW(dlg, DWL_USER));
    if (!pane) return FALSE;
    switch (msg) {
        case WM_INITDIALOG:
            pane->init_dialog(dlg);
            return TRUE;
        case WM_COMMAND:
            pane->on_command(LOWORD(wp), HIWORD(wp));
            return TRUE;
        case WM_NOTIFY:
            pane->on_notify(*reinterpret_cast<const NMHDR*>(lp));
            return TRUE;
        case WM_PAINT:
            pane->paint();
            return TRUE;
        case WM_CLOSE:
            close_pane_dialog(dlg, false);
            return TRUE;
        case WM_DESTROY:
            // However the window goes, the next show makes it anew with the calculation.
            if (pane->hwnd == dlg) pane->hwnd = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

void SimpleCalcDlg::init_dialog(HWND dlg) {
    hwnd = dlg;
    start_pane_dialog(dlg, false);
    attach_edit_menus(dlg, {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_DAY_RATE,
                            IDC_SIMPLE_DAYS, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL});
    show_record();
}

void SimpleCalcDlg::on_command(int id, int code) {
    switch (id) {
        case IDC_SIMPLE_AMOUNT:
            on_number_field(code);
            break;
        case IDC_SIMPLE_YEAR_RATE:
            on_year_rate(code);
            break;
        case IDC_SIMPLE_MONTH_RATE:
        case IDC_SIMPLE_DAY_RATE:
            on_rate_field(code);
            break;
        case IDC_SIMPLE_PER_YEAR:
            if (code == BN_CLICKED) on_kind_clicked(0);
            break;
        case IDC_SIMPLE_PER_MONTH:
            if (code == BN_CLICKED) on_kind_clicked(1);
            break;
        case IDC_SIMPLE_PER_DAY:
            if (code == BN_CLICKED) on_kind_clicked(2);
            break;
        case IDC_SIMPLE_VAT:
            if (code == BN_CLICKED) on_vat_clicked();
            break;
        case IDC_SIMPLE_CALCULATE:
            if (code == BN_CLICKED) on_calculate_clicked();
            break;
        case IDC_SIMPLE_DAYS_DIALOG:
            if (code == BN_CLICKED) open_days_dialog();
            break;
        case IDC_SIMPLE_FORMULA:
            if (code == BN_CLICKED) open_formula_editor();
            break;
        case IDC_SIMPLE_VAT_DIALOG:
            if (code == BN_CLICKED) open_vat_dialog();
            break;
        case IDC_SIMPLE_INTEREST_TAX:
            if (code == BN_CLICKED) open_state_tax(IDC_SIMPLE_INTEREST);
            break;
        case IDC_SIMPLE_TOTAL_TAX:
            if (code == BN_CLICKED) open_state_tax(IDC_SIMPLE_TOTAL);
            break;
        case IDM_CALC_SETTINGS:
            show_settings();
            break;
        case IDM_RUSSIAN_LAW:
            show_state_tax_buttons();
            break;
        default:
            break;
    }
}

void SimpleCalcDlg::on_notify(const NMHDR& header) {
    if (header.code == DTN_DATETIMECHANGE &&
        (header.idFrom == IDC_SIMPLE_START_DATE || header.idFrom == IDC_SIMPLE_END_DATE))
        on_date_changed();
}

void SimpleCalcDlg::paint() { paint_pane_dialog(hwnd, title()); }

void SimpleCalcDlg::show_record() {
    {
        FlagScope program(writing);
        set_date(hwnd, IDC_SIMPLE_START_DATE, to_system_time(calc.start_date));
        set_date(hwnd, IDC_SIMPLE_END_DATE, to_system_time(calc.end_date));
        SetDlgItemTextW(hwnd, IDC_SIMPLE_AMOUNT, calc.amount != 0.0 ? exact_figure_text(calc.amount).c_str() : L"");
        clear_results();
        fill_rate_list();
        const KindRow& kind = kind_row(rate_kind_of(calc.id_percent));
        SetDlgItemTextW(hwnd, kind.rate_field, exact_figure_text(calc.ymd_percent, FigureKind::Rate).c_str());
        for (const KindRow& row : kKinds) set_check(hwnd, row.radio, &row == &kind);
    }
    synchronise_rates();
    show_enable_states();
    show_vat_state();
    show_state_tax_buttons();
}

void SimpleCalcDlg::fill_rate_list() {
    ::fill_rate_list(GetDlgItem(hwnd, IDC_SIMPLE_YEAR_RATE), app_rate_tables().refinancing_rates);
}

void SimpleCalcDlg::show_enable_states() {
    const RateKind checked = rate_kind_of(calc.id_percent);
    for (RateKind kind : kRateKinds) enable_item(hwnd, kind_row(kind).rate_field, kind == checked);
    enable_item(hwnd, IDC_SIMPLE_FORMULA, has_formula(checked));
}

void SimpleCalcDlg::show_vat_state() {
    set_check(hwnd, IDC_SIMPLE_VAT, calc.nds_enable);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_VAT, format_figure(message_text(Message::VatPercent), calc.nds_percent).c_str());
    enable_item(hwnd, IDC_SIMPLE_VAT_DIALOG, calc.nds_enable);
}

void SimpleCalcDlg::show_state_tax_buttons() {
    const int command = state_tax_offered() ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(hwnd, IDC_SIMPLE_INTEREST_TAX), command);
    ShowWindow(GetDlgItem(hwnd, IDC_SIMPLE_TOTAL_TAX), command);
}

void SimpleCalcDlg::show_results(int days, double interest, double total) {
    FlagScope program(writing);
    set_item_int(hwnd, IDC_SIMPLE_DAYS, days);
    set_item_figure(hwnd, IDC_SIMPLE_INTEREST, interest);
    set_item_figure(hwnd, IDC_SIMPLE_TOTAL, total);
}

void SimpleCalcDlg::clear_results() {
    FlagScope program(writing);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_INTEREST, L"");
    SetDlgItemTextW(hwnd, IDC_SIMPLE_TOTAL, L"");
}

bool SimpleCalcDlg::read_number_field(int id, double& out, Asker asker) {
    return asker == Asker::Refresh ? read_number_quietly(hwnd, id, out) : read_number(hwnd, id, out);
}

SimpleCalcDlg::Outcome SimpleCalcDlg::calculate(Asker asker) {
    SYSTEMTIME start{}, end{};
    bool start_valid = false, end_valid = false;
    get_date(hwnd, IDC_SIMPLE_START_DATE, start, &start_valid);
    get_date(hwnd, IDC_SIMPLE_END_DATE, end, &end_valid);
    if (!start_valid || !end_valid) return Outcome::NoDates;
    calc.start_date = from_system_time(start);
    calc.end_date = from_system_time(end);

    std::wstring amount_text;
    read_item_string(hwnd, IDC_SIMPLE_AMOUNT, amount_text);
    if (amount_text.substr(0, kAmountReadLimit).empty())
        calc.amount = 0.0;
    else if (!read_number_field(IDC_SIMPLE_AMOUNT, calc.amount, asker))
        return Outcome::Unread;

    calc.ymd_percent = 0.0;
    int kind = 2;
    for (int k = 0; k < 2; ++k)
        if (is_checked(hwnd, kKinds[k].radio)) kind = k;
    calc.id_percent = kind;
    if (!read_number_field(kKinds[kind].rate_field, calc.ymd_percent, asker)) return Outcome::Unread;

    const SimpleCalcResult result = calc.compute(app_calcs());
    if (result.status == SimpleCalcStatus::DatesReversed) {
        if (asker == Asker::Button)
            MessageBoxW(hwnd, message_text(Message::DatesReversed), message_text(Message::Error), MB_ICONEXCLAMATION);
        return Outcome::DatesReversed;
    }
    show_results(result.days, result.interest, result.total);
    // An amount and a rate whose interest overflows give no figure; the user is told why.
    if (asker == Asker::Button && !(std::isfinite(result.interest) && std::isfinite(result.total)))
        MessageBoxW(hwnd, message_text(Message::TooLargeToCompute), message_text(Message::Error), MB_ICONEXCLAMATION);
    return Outcome::Done;
}

void SimpleCalcDlg::synchronise_rates() {
    if (writing) return;
    FlagScope program(writing);
    const RateKind checked = rate_kind_of(calc.id_percent);
    std::wstring typed;
    const ShownRates shown = shown_rates(read_item_string(hwnd, kind_row(checked).rate_field, typed), checked);
    for (RateKind kind : kRateKinds)
        if (kind != checked) SetDlgItemTextW(hwnd, kind_row(kind).rate_field, shown[kind].c_str());
}

void SimpleCalcDlg::preview_days() {
    SYSTEMTIME start{}, end{};
    bool start_valid = false, end_valid = false;
    get_date(hwnd, IDC_SIMPLE_START_DATE, start, &start_valid);
    get_date(hwnd, IDC_SIMPLE_END_DATE, end, &end_valid);
    if (!start_valid || !end_valid) return;
    CalcDate from = from_system_time(start);
    const CalcDate to = from_system_time(end);
    // Reversed dates are counted from the pay-off date itself; the record keeps its dates.
    if (compare_dates(from, to) > 0) from = to;
    FlagScope program(writing);
    set_item_int(hwnd, IDC_SIMPLE_DAYS, app_calcs().count_days(from, to, calc.cond, calc.calc_Saturday, calc.calc_first_day));
}

void SimpleCalcDlg::on_number_field(int code) {
    if (code == EN_SETFOCUS) show_keypad();
    if (code == EN_KILLFOCUS) keypad.hide();
    if (code == EN_CHANGE && !writing) modified = true;
}

void SimpleCalcDlg::on_rate_field(int code) {
    on_number_field(code);
    if (code == EN_CHANGE) synchronise_rates();
}

void SimpleCalcDlg::on_year_rate(int code) {
    switch (code) {
        case CBN_SETFOCUS:
            show_keypad();
            break;
        case CBN_KILLFOCUS:
            keypad.hide();
            break;
        case CBN_SELCHANGE: {
            // The list tells of the choice before its field shows it: put the text there now.
            const auto index = static_cast<WPARAM>(get_combo_selection(hwnd, IDC_SIMPLE_YEAR_RATE));
            const auto length = SendDlgItemMessageW(hwnd, IDC_SIMPLE_YEAR_RATE, CB_GETLBTEXTLEN, index, 0);
            if (length < 0) break;
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            SendDlgItemMessageW(hwnd, IDC_SIMPLE_YEAR_RATE, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
            {
                FlagScope program(writing);
                SetDlgItemTextW(hwnd, IDC_SIMPLE_YEAR_RATE, text.c_str());
            }
            modified = true;
            synchronise_rates();
            break;
        }
        case CBN_EDITCHANGE:
            if (writing) break;
            modified = true;
            synchronise_rates();
            break;
        default:
            break;
    }
}

void SimpleCalcDlg::on_kind_clicked(int kind) {
    // The kind already checked keeps its denominator (one chosen in the formula editor stays).
    if (kind == calc.id_percent) return;
    calc.set_kind(kind);
    modified = true;
    show_enable_states();
}

void SimpleCalcDlg::on_vat_clicked() {
    calc.nds_enable = is_checked(hwnd, IDC_SIMPLE_VAT);
    enable_item(hwnd, IDC_SIMPLE_VAT_DIALOG, calc.nds_enable);
    modified = true;
}

void SimpleCalcDlg::on_calculate_clicked() {
    calculate(Asker::Button);
    modified = true;
}

void SimpleCalcDlg::on_date_changed() {
    modified = true;
    preview_days();
}

void SimpleCalcDlg::show_keypad() {
    const POINT corner = keypad_corner(hwnd, false);
    keypad.show_at(hwnd, corner.x, corner.y);
}

void SimpleCalcDlg::open_days_dialog() {
    SYSTEMTIME start{}, end{};
    get_date(hwnd, IDC_SIMPLE_START_DATE, start);
    get_date(hwnd, IDC_SIMPLE_END_DATE, end);
    calc.start_date = from_system_time(start);
    calc.end_date = from_system_time(end);

    DaysDlg days;
    days.calc.start_date = start;
    days.calc.end_date = end;
    days.calc.calc_first_day = calc.calc_first_day;
    days.calc.calc_Saturday = calc.calc_Saturday;
    days.calc.cond = calc.cond;
    days.calc.enabled_calc_first_day = calc.enabled_calc_first_day;
    if (days.run_days_dialog(hwnd) != IDOK) return;

    const SimpleCalc before = calc;
    calc.start_date = from_system_time(days.calc.start_date);
    calc.end_date = from_system_time(days.calc.end_date);
    calc.calc_first_day = days.calc.calc_first_day;
    calc.calc_Saturday = days.calc.calc_Saturday;
    calc.cond = days.calc.cond;
    if (!same_date(before.start_date, calc.start_date) || !same_date(before.end_date, calc.end_date) ||
        before.calc_first_day != calc.calc_first_day || before.calc_Saturday != calc.calc_Saturday ||
        before.cond != calc.cond)
        modified = true;

    set_date(hwnd, IDC_SIMPLE_START_DATE, to_system_time(calc.start_date));
    set_date(hwnd, IDC_SIMPLE_END_DATE, to_system_time(calc.end_date));
    FlagScope program(writing);
    set_item_int(hwnd, IDC_SIMPLE_DAYS, days.calc.result);
}

void SimpleCalcDlg::open_formula_editor() {
    const int denom = show_formula_editor(hwnd, calc.denom_days, is_checked(hwnd, IDC_SIMPLE_PER_YEAR));
    if (denom == calc.denom_days) return;
    calc.denom_days = denom;
    modified = true;
}

void SimpleCalcDlg::open_vat_dialog() {
    NdsDlg vat;
    double amount = 0.0;
    read_number_quietly(hwnd, IDC_SIMPLE_AMOUNT, amount);
    vat.amount = amount;
    vat.nds_percent = calc.nds_percent;
    vat.run_modal(hwnd);
    if (vat.nds_percent != calc.nds_percent) modified = true;
    calc.nds_percent = vat.nds_percent;
    show_vat_state();
}

void SimpleCalcDlg::open_state_tax(int field) {
    PoshlinaDlg tax;
    double price = 0.0;
    read_number_quietly(hwnd, field, price);
    tax.price = price;
    tax.run_modal(hwnd);
}
