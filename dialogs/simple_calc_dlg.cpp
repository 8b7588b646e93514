// The simple calculation pane: its controls bound to the pane's model (panes/simple_pane), which
// decides what they show. The record follows the controls at each calculation and before a save;
// the rate kind, the denominator, the VAT setting and what the days dialog hands back go into it
// at once.
#include "dialogs/simple_calc_dlg.h"
#include "panes/data_notices.h"

#include "dialogs/days_dlg.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/formula_editor.h"
#include "dialogs/nds_dlg.h"
#include "dialogs/pane_commands.h"
#include "dialogs/pane_dialog.h"
#include "dialogs/poshlina_dlg.h"
#include "dialogs/report_dlg.h"
#include "dialogs/settings_summary_dlg.h"
#include "files/calc_files.h"
#include "resources/resource.h"
#include "settings/law_setting.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <string>

namespace {

// The radio and the rate field of each rate kind, in the order of kRateKinds.
struct KindRow {
    int radio;
    int rate_field;
};
// kind_row indexes this table with kind_index and checks no bounds, so the rows must stand in that
// order. A row moved by itself would tie one kind to the radio and field of another.
constexpr KindRow kKinds[] = {
    {IDC_SIMPLE_PER_YEAR, IDC_SIMPLE_YEAR_RATE},
    {IDC_SIMPLE_PER_MONTH, IDC_SIMPLE_MONTH_RATE},
    {IDC_SIMPLE_PER_DAY, IDC_SIMPLE_DAY_RATE},
};

const KindRow& kind_row(RateKind kind) { return kKinds[kind_index(kind)]; }

// Asks the year and month radios in turn and takes the day kind as what is left, so a dialog with
// no radio set reads as a rate per day.
RateKind checked_kind(HWND dlg) {
    for (RateKind kind : {RateKind::PerYear, RateKind::PerMonth})
        if (is_checked(dlg, kind_row(kind).radio)) return kind;
    return RateKind::PerDay;
}

// The flag starts false and nullopt comes back unless get_date sets it, so a picker without a date
// reaches the model as an absent date and not as the zeroed SYSTEMTIME.
std::optional<CalcDate> picked_date(HWND dlg, int id) {
    SYSTEMTIME picked{};
    bool valid = false;
    get_date(dlg, id, picked, &valid);
    if (!valid) return std::nullopt;
    return from_system_time(picked);
}

std::wstring field_text(HWND dlg, int id) {
    std::wstring text;
    return read_item_string(dlg, id, text);
}

using Command = PaneCommand<SimpleCalcDlg>;
// One row for each pair of control and notification. The year rate is a combo box, so its rows
// carry CBN_ codes where the other fields have EN_ ones. EN_CHANGE also comes for text the program
// sets, which is why the typing handlers ask echo_ before they mark the pane modified.
const Command kCommands[] = {
    {IDC_SIMPLE_AMOUNT, EN_SETFOCUS, [](SimpleCalcDlg& p) { p.show_keypad(); }},
    {IDC_SIMPLE_AMOUNT, EN_KILLFOCUS, [](SimpleCalcDlg& p) { p.hide_keypad(); }},
    {IDC_SIMPLE_AMOUNT, EN_CHANGE, [](SimpleCalcDlg& p) { p.on_field_typed(); }},
    {IDC_SIMPLE_YEAR_RATE, CBN_SETFOCUS, [](SimpleCalcDlg& p) { p.show_keypad(); }},
    {IDC_SIMPLE_YEAR_RATE, CBN_KILLFOCUS, [](SimpleCalcDlg& p) { p.hide_keypad(); }},
    {IDC_SIMPLE_YEAR_RATE, CBN_SELCHANGE, [](SimpleCalcDlg& p) { p.on_year_rate_chosen(); }},
    {IDC_SIMPLE_YEAR_RATE, CBN_EDITCHANGE, [](SimpleCalcDlg& p) { p.on_rate_typed(); }},
    {IDC_SIMPLE_MONTH_RATE, EN_SETFOCUS, [](SimpleCalcDlg& p) { p.show_keypad(); }},
    {IDC_SIMPLE_MONTH_RATE, EN_KILLFOCUS, [](SimpleCalcDlg& p) { p.hide_keypad(); }},
    {IDC_SIMPLE_MONTH_RATE, EN_CHANGE, [](SimpleCalcDlg& p) { p.on_rate_typed(); }},
    {IDC_SIMPLE_DAY_RATE, EN_SETFOCUS, [](SimpleCalcDlg& p) { p.show_keypad(); }},
    {IDC_SIMPLE_DAY_RATE, EN_KILLFOCUS, [](SimpleCalcDlg& p) { p.hide_keypad(); }},
    {IDC_SIMPLE_DAY_RATE, EN_CHANGE, [](SimpleCalcDlg& p) { p.on_rate_typed(); }},
    {IDC_SIMPLE_PER_YEAR, BN_CLICKED, [](SimpleCalcDlg& p) { p.on_kind_clicked(RateKind::PerYear); }},
    {IDC_SIMPLE_PER_MONTH, BN_CLICKED, [](SimpleCalcDlg& p) { p.on_kind_clicked(RateKind::PerMonth); }},
    {IDC_SIMPLE_PER_DAY, BN_CLICKED, [](SimpleCalcDlg& p) { p.on_kind_clicked(RateKind::PerDay); }},
    {IDC_SIMPLE_VAT, BN_CLICKED, [](SimpleCalcDlg& p) { p.on_vat_clicked(); }},
    {IDC_SIMPLE_CALCULATE, BN_CLICKED, [](SimpleCalcDlg& p) { p.on_calculate_clicked(); }},
    {IDC_SIMPLE_DAYS_DIALOG, BN_CLICKED, [](SimpleCalcDlg& p) { p.open_days_dialog(); }},
    {IDC_SIMPLE_FORMULA, BN_CLICKED, [](SimpleCalcDlg& p) { p.open_formula_editor(); }},
    {IDC_SIMPLE_VAT_DIALOG, BN_CLICKED, [](SimpleCalcDlg& p) { p.open_vat_dialog(); }},
    {IDC_SIMPLE_INTEREST_TAX, BN_CLICKED, [](SimpleCalcDlg& p) { p.open_state_tax(IDC_SIMPLE_INTEREST); }},
    {IDC_SIMPLE_TOTAL_TAX, BN_CLICKED, [](SimpleCalcDlg& p) { p.open_state_tax(IDC_SIMPLE_TOTAL); }},
    {IDM_CALC_SETTINGS, kAnyCode, [](SimpleCalcDlg& p) { p.show_settings(); }},
    {IDM_RUSSIAN_LAW, kAnyCode, [](SimpleCalcDlg& p) { p.show_state_tax_buttons(); }},
};

}  // namespace

// model_ is built over calc and works on that same object, so this reset gives the model its
// starting record too. There is no window yet; init_dialog shows the record once one is made.
SimpleCalcDlg::SimpleCalcDlg() : CalcWnd(1, Message::SimpleCalculation) { calc.reset(app_rate_tables()); }

void SimpleCalcDlg::show(HWND parent) {
    // Read before show_pane_dialog, since making the window runs init_dialog, which sets hwnd. On
    // a first show the tax buttons are set by show_record there, so only a pane made earlier needs
    // the refresh below.
    const bool made_before = hwnd != nullptr;
    show_pane_dialog(*this, IDD_SIMPLE_CALC, parent, dialog_proc);
    // The law may have changed while another pane was shown.
    if (made_before) show_state_tax_buttons();
}

// The record is reset even when the pane has no window; init_dialog will then show it later. The
// modified flag can be cleared before show_record because the amount and rates are written under
// echo_, so their change handlers leave the flag alone.
void SimpleCalcDlg::new_calc() {
    calc.reset(app_rate_tables());
    file_name.clear();
    modified = false;
    if (!hwnd) return;
    show_record();
    EchoGuard::Writing program(echo_);
    // show_record empties the interest and the total but not the day count, so that field is
    // emptied here.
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
        // The file gives the record, and the figures are worked out from the fields just filled.
        // The outcome is not examined: the load has succeeded even if no figures can be shown.
        calculate(SimpleAsker::File);
    }
    // Cleared last, so that nothing done while filling the fields and calculating leaves a freshly
    // opened file marked as changed.
    modified = false;
    return IO_Error::Success;
}

// With a window, the fields are calculated first to bring calc up to date; without one, calc is
// written as it stands. Only an unread amount or rate stops the save, so a calculation refused for
// another reason, such as reversed dates, can still be written.
int SimpleCalcDlg::save(const std::wstring& path) {
    // The file must hold what the screen shows: a field that does not read (its message was
    // shown) writes nothing.
    if (hwnd && unread(calculate(SimpleAsker::File))) return IO_Error::IoError;
    const IO_Error::ErrorCode code = write_simple_calc(path, calc);
    if (code != IO_Error::Success) return code;
    // Reached only after a successful write, so a failed save does not tie the pane to the new
    // path.
    held_in(path);
    return IO_Error::Success;
}

bool SimpleCalcDlg::fields_read() { return !hwnd || !unread(calculate(SimpleAsker::File)); }

void SimpleCalcDlg::show_settings() { show_settings_summary(hwnd ? hwnd : main_window(), calc); }

// Stricter than save: any outcome but Done stops the report, since it needs figures and not just
// readable fields. Without a window the record is used as it stands.
void SimpleCalcDlg::show_report() {
    if (hwnd && calculate(SimpleAsker::Button) != SimpleOutcome::Done) return;
    // Passed on uncalled, so the report is put together from calc when report_command asks for it.
    // It captures this, so the pane has to outlive that call.
    const auto made = [this] {
        ReportContext context = report_context(app_calcs(), holidays_path_in_use());
        context.notices = simple_notices(calc, app_calcs());
        return make_simple_report(calc, app_calcs(), context);
    };
    if (report_command(hwnd ? hwnd : main_window(), calc.report_header, default_report_title(ReportKind::Simple), made, file_name))
        modified = true;
}

// A pane without a window has nothing to refresh, because show_record fills the rate list when the
// window is made. The guard below covers saving the text, refilling and putting the text back, so
// the refill does not count as typing.
void SimpleCalcDlg::data_files_reloaded() {
    if (!hwnd) return;
    {
        // The list is filled anew; what the field holds stays.
        EchoGuard::Writing program(echo_);
        const std::wstring year_rate = field_text(hwnd, IDC_SIMPLE_YEAR_RATE);
        fill_rate_list();
        SetDlgItemTextW(hwnd, IDC_SIMPLE_YEAR_RATE, year_rate.c_str());
    }
    preview_days();
    // Figures already shown are counted again under the new calendar; a field that does not read
    // any more leaves no stale figure behind.
    if (GetWindowTextLengthW(GetDlgItem(hwnd, IDC_SIMPLE_INTEREST)) != 0 &&
        calculate(SimpleAsker::Refresh) != SimpleOutcome::Done)
        clear_results();
}

// Finds the pane that belongs to the window and hands the message to it. Until there is such a
// pane, messages get FALSE, which leaves them to the default dialog handling.
INT_PTR SimpleCalcDlg::dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* pane = dialog_object<SimpleCalcDlg>(dlg, msg, lp);
    if (!pane) return FALSE;
    switch (msg) {
        case WM_INITDIALOG:
            pane->init_dialog(dlg);
            return TRUE;
        case WM_COMMAND:
            run_command(kCommands, *pane, LOWORD(wp), HIWORD(wp));
            return TRUE;
        case WM_NOTIFY:
            pane->on_notify(*reinterpret_cast<const NMHDR*>(lp));
            return TRUE;
        case WM_PAINT:
            paint_pane_dialog(dlg, pane->title());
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
    // Set before anything else, because show_record and the helpers it calls reach the controls
    // through hwnd and not through dlg.
    hwnd = dlg;
    start_pane_dialog(dlg, false, title());
    attach_edit_menus(dlg, {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_DAY_RATE,
                            IDC_SIMPLE_DAYS, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL});
    SetAccessibleNameW(GetDlgItem(dlg, IDC_SIMPLE_DAYS_DIALOG), message_text(Message::DaysButton));
    SetAccessibleNameW(GetDlgItem(dlg, IDC_SIMPLE_VAT_DIALOG), message_text(Message::VatButton));
    show_record();
}

void SimpleCalcDlg::on_notify(const NMHDR& header) {
    if (header.code == DTN_DATETIMECHANGE &&
        (header.idFrom == IDC_SIMPLE_START_DATE || header.idFrom == IDC_SIMPLE_END_DATE))
        on_date_changed();
}

// Puts the whole record on screen in a fixed order: the fields and radios under the guard, then
// what is derived from them. Only the rate of the recorded kind is written here; synchronise_rates
// works out the other two from it.
void SimpleCalcDlg::show_record() {
    const SimpleShown shown = model_.shown();
    {
        EchoGuard::Writing program(echo_);
        set_date(hwnd, IDC_SIMPLE_START_DATE, to_system_time(shown.start_date));
        set_date(hwnd, IDC_SIMPLE_END_DATE, to_system_time(shown.end_date));
        SetDlgItemTextW(hwnd, IDC_SIMPLE_AMOUNT, shown.amount.c_str());
        clear_results();
        fill_rate_list();
        // Written after fill_rate_list, so that refilling the list cannot disturb a yearly rate
        // already in the field.
        SetDlgItemTextW(hwnd, kind_row(shown.kind).rate_field, shown.rates[shown.kind].c_str());
        for (RateKind kind : kRateKinds) set_check(hwnd, kind_row(kind).radio, kind == shown.kind);
    }
    // Has to stand outside the block above: synchronise_rates returns at once while echo_ is
    // writing, and the other two rate fields would keep their old text.
    synchronise_rates();
    show_enable_states();
    show_vat_state();
    show_state_tax_buttons();
}

void SimpleCalcDlg::fill_rate_list() {
    ::fill_rate_list(GetDlgItem(hwnd, IDC_SIMPLE_YEAR_RATE), app_rate_tables().refinancing_rates);
}

void SimpleCalcDlg::show_enable_states() {
    const RateEnabling enabling = model_.enabling();
    for (RateKind kind : kRateKinds) enable_item(hwnd, kind_row(kind).rate_field, enabling.field[kind_index(kind)]);
    enable_item(hwnd, IDC_SIMPLE_FORMULA, enabling.formula);
}

void SimpleCalcDlg::show_vat_state() {
    set_check(hwnd, IDC_SIMPLE_VAT, calc.nds_enable);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_VAT, model_.vat_text().c_str());
    enable_item(hwnd, IDC_SIMPLE_VAT_DIALOG, calc.nds_enable);
}

void SimpleCalcDlg::show_state_tax_buttons() {
    const int command = state_tax_offered() ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(hwnd, IDC_SIMPLE_INTEREST_TAX), command);
    ShowWindow(GetDlgItem(hwnd, IDC_SIMPLE_TOTAL_TAX), command);
}

// Has a guard of its own because it is called both inside show_record's guard and, from
// data_files_reloaded, with none held.
void SimpleCalcDlg::clear_results() {
    EchoGuard::Writing program(echo_);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_INTEREST, L"");
    SetDlgItemTextW(hwnd, IDC_SIMPLE_TOTAL, L"");
}

// Reads the controls, lets the model calculate and then acts on its answer: tell chooses the
// message, outcome decides whether figures are shown. An outcome other than Done leaves the former
// figures in place, so data_files_reloaded clears them itself.
SimpleOutcome SimpleCalcDlg::calculate(SimpleAsker asker) {
    const RateKind kind = checked_kind(hwnd);
    // Only the rate field of the checked kind is read; the other two are derived from it and can
    // hold rounded text.
    const SimpleTyped typed{picked_date(hwnd, IDC_SIMPLE_START_DATE), picked_date(hwnd, IDC_SIMPLE_END_DATE),
                            field_text(hwnd, IDC_SIMPLE_AMOUNT), kind, field_text(hwnd, kind_row(kind).rate_field)};
    const SimpleAnswer answer = model_.calculate(typed, asker, app_calcs());
    switch (answer.tell) {
        case SimpleTell::WaitingRealNumber:
            // WaitingRealNumber covers two fields, so the outcome tells which one is refused: the
            // amount, or else the rate of the checked kind.
            refuse_number(hwnd, answer.outcome == SimpleOutcome::AmountUnread ? IDC_SIMPLE_AMOUNT : kind_row(kind).rate_field);
            break;
        case SimpleTell::DatesReversed:
            MessageBoxW(hwnd, message_text(Message::DatesReversed), message_text(Message::Error), MB_ICONEXCLAMATION);
            break;
        case SimpleTell::TooLargeToCompute:
        case SimpleTell::Nothing:
            break;
    }
    if (answer.outcome == SimpleOutcome::Done) {
        EchoGuard::Writing program(echo_);
        SetDlgItemTextW(hwnd, IDC_SIMPLE_DAYS, answer.days.c_str());
        SetDlgItemTextW(hwnd, IDC_SIMPLE_INTEREST, answer.interest.c_str());
        SetDlgItemTextW(hwnd, IDC_SIMPLE_TOTAL, answer.total.c_str());
    }
    // Told after the figures are written and not in the switch, so that if the outcome is also
    // Done they are on screen while the message box waits.
    if (answer.tell == SimpleTell::TooLargeToCompute)
        MessageBoxW(hwnd, message_text(Message::TooLargeToCompute), message_text(Message::Error), MB_ICONEXCLAMATION);
    return answer.outcome;
}

// The field of the chosen kind is the source and is never written back, so the text and caret of a
// user typing there stay put. The other two are rewritten under the guard, since their change
// notifications would otherwise come back here through on_rate_typed.
void SimpleCalcDlg::synchronise_rates() {
    if (echo_.writing()) return;
    EchoGuard::Writing program(echo_);
    const RateKind checked = model_.kind();
    const ShownRates shown = model_.rates_typed(field_text(hwnd, kind_row(checked).rate_field));
    for (RateKind kind : kRateKinds)
        if (kind != checked) SetDlgItemTextW(hwnd, kind_row(kind).rate_field, shown[kind].c_str());
}

void SimpleCalcDlg::preview_days() {
    const std::optional<std::wstring> days = model_.preview_days(
        picked_date(hwnd, IDC_SIMPLE_START_DATE), picked_date(hwnd, IDC_SIMPLE_END_DATE), app_calcs());
    // No answer from the model means no day count to show, and the field keeps what it has.
    if (!days) return;
    EchoGuard::Writing program(echo_);
    SetDlgItemTextW(hwnd, IDC_SIMPLE_DAYS, days->c_str());
}

void SimpleCalcDlg::on_field_typed() {
    if (!echo_.writing()) modified = true;
}

void SimpleCalcDlg::on_rate_typed() {
    if (echo_.writing()) return;
    modified = true;
    synchronise_rates();
}

// With nothing selected the index is negative, the length request fails with a negative result,
// and the method leaves without marking a change.
void SimpleCalcDlg::on_year_rate_chosen() {
    // The list tells of the choice before its field shows it: put the text there now.
    const auto index = static_cast<WPARAM>(get_combo_selection(hwnd, IDC_SIMPLE_YEAR_RATE));
    const auto length = SendDlgItemMessageW(hwnd, IDC_SIMPLE_YEAR_RATE, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) return;
    // CB_GETLBTEXTLEN does not count the terminating null that CB_GETLBTEXT writes, hence the
    // extra character. A five-character rate needs six. The string is used through c_str(), so the
    // null at its end does no harm.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendDlgItemMessageW(hwnd, IDC_SIMPLE_YEAR_RATE, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    {
        EchoGuard::Writing program(echo_);
        SetDlgItemTextW(hwnd, IDC_SIMPLE_YEAR_RATE, text.c_str());
    }
    modified = true;
    // Called after the guard's block has ended, for inside it synchronise_rates would do nothing.
    synchronise_rates();
}

// The model says whether the choice changes anything; a click on the kind already in use then does
// not mark the pane. The enable states are asked for afterwards because they depend on the new
// kind.
void SimpleCalcDlg::on_kind_clicked(RateKind kind) {
    if (!model_.choose_kind(kind)) return;
    modified = true;
    show_enable_states();
}

void SimpleCalcDlg::on_vat_clicked() {
    calc.nds_enable = is_checked(hwnd, IDC_SIMPLE_VAT);
    enable_item(hwnd, IDC_SIMPLE_VAT_DIALOG, calc.nds_enable);
    modified = true;
}

// Notices about the data behind the figures are told only when there are figures. The pane is
// marked modified whatever the outcome.
void SimpleCalcDlg::on_calculate_clicked() {
    if (calculate(SimpleAsker::Button) == SimpleOutcome::Done) notices_.tell(hwnd, simple_notices(calc, app_calcs()));
    modified = true;
}

void SimpleCalcDlg::on_date_changed() {
    modified = true;
    preview_days();
}

void SimpleCalcDlg::show_keypad() {
    show_keypad_for_focus(keypad, hwnd, false, {IDC_SIMPLE_DAYS, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL});
}

void SimpleCalcDlg::hide_keypad() { keypad.hide(); }

// The dates on screen go into the record first, so the days dialog opens with what the user sees.
// It then works on its own copy, and leaving it without OK returns before the count settings are
// taken over.
void SimpleCalcDlg::open_days_dialog() {
    SYSTEMTIME start{}, end{};
    get_date(hwnd, IDC_SIMPLE_START_DATE, start);
    get_date(hwnd, IDC_SIMPLE_END_DATE, end);
    model_.take_dates(from_system_time(start), from_system_time(end));

    DaysDlg days;
    days.calc.start_date = calc.start_date;
    days.calc.end_date = calc.end_date;
    days.calc.calc_first_day = calc.calc_first_day;
    days.calc.calc_Saturday = calc.calc_Saturday;
    days.calc.cond = calc.cond;
    days.calc.enabled_calc_first_day = calc.enabled_calc_first_day;
    if (days.run_days_dialog(hwnd) != IDOK) return;

    if (model_.take_days(days.calc.start_date, days.calc.end_date,
                         days.calc.calc_first_day, days.calc.calc_Saturday, days.calc.cond))
        modified = true;

    // The pickers are set from calc, which holds the dates as the model accepted them, while the
    // day count below comes from the result the dialog worked out.
    set_date(hwnd, IDC_SIMPLE_START_DATE, to_system_time(calc.start_date));
    set_date(hwnd, IDC_SIMPLE_END_DATE, to_system_time(calc.end_date));
    EchoGuard::Writing program(echo_);
    set_item_text(hwnd, IDC_SIMPLE_DAYS, days_text(days.calc.result).c_str());
}

// The editor is told whether the yearly kind is checked. Its answer goes to choose_denominator,
// which decides whether the record has changed.
void SimpleCalcDlg::open_formula_editor() {
    if (model_.choose_denominator(show_formula_editor(hwnd, calc.denom_days, is_checked(hwnd, IDC_SIMPLE_PER_YEAR))))
        modified = true;
}

// The amount is handed over for the dialog's own use and does not come back. The rate is taken
// whichever way the dialog closes, as the result of run_modal is not looked at; take_vat_rate
// tells whether it differs enough to mark the pane.
void SimpleCalcDlg::open_vat_dialog() {
    NdsDlg vat;
    vat.amount = figure_or_zero(field_text(hwnd, IDC_SIMPLE_AMOUNT));
    vat.nds_percent = calc.nds_percent;
    vat.run_modal(hwnd);
    if (model_.take_vat_rate(vat.nds_percent)) modified = true;
    show_vat_state();
}

// The field is the interest or the total, depending on the button pressed. Its shown text is the
// price handed over, and nothing is written back to the calculation.
void SimpleCalcDlg::open_state_tax(int field) {
    PoshlinaDlg tax;
    tax.price = figure_or_zero(field_text(hwnd, field));
    tax.run_modal(hwnd);
}
