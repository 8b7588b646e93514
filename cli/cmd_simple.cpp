// tallimo-cli simple: the simple calculation, from a new calculation's values and the options.
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/date_input.h"
#include "cli/day_count_options.h"
#include "cli/number_input.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"

namespace {

// The message the simple pane shows for a debt origin date after the pay-off date.

const std::string& required(const ParsedArgs& args, std::string_view option)
{
    const std::string* value = args.value(option);
    if (!value)
        throw UsageError(cli_text(CliText::MissingArgument, {arg_text(option)}));
    return *value;
}

// --per year|month|day: the rate kind 0, 1 or 2.
std::int32_t rate_kind(const ParsedArgs& args)
{
    const std::string* per = args.value("--per");
    if (!per || *per == "year")
        return 0;
    if (*per == "month")
        return 1;
    if (*per == "day")
        return 2;
    throw InputError(cli_text(CliText::BadRateKind, {arg_text(*per)}));
}

}  // namespace

SimpleCalcResult computed_simple(SimpleCalc& calc, const Calcs& calcs)
{
    const SimpleCalcResult result = calc.compute(calcs);
    if (result.status == SimpleCalcStatus::DatesReversed)
        throw InputError(message_text(Message::DatesReversed));
    return result;
}

Section run_simple(const ParsedArgs& args)
{
    const double amount = read_real_argument("--amount", required(args, "--amount"));
    const CalcDate from = read_date_argument("--from", required(args, "--from"));
    const CalcDate to = read_date_argument("--to", required(args, "--to"));
    const std::int32_t kind = rate_kind(args);
    const auto rate = real_option(args, "--rate");
    const auto denom = integer_option(args, "--denom");
    const auto vat_rate = real_option(args, "--vat");
    const DayCountChoice count = day_count_choice(args);
    Calcs calcs;
    load_holidays(args, calcs);
    RateTables rates;
    load_rates(args, rates);

    // A new calculation (rate and VAT rate from the rates file), then what the options change.
    SimpleCalc calc;
    calc.reset(rates);
    calc.start_date = from;
    calc.end_date = to;
    calc.amount = amount;
    calc.set_kind(kind);
    if (rate)
        calc.ymd_percent = *rate;
    if (denom)
        calc.denom_days = *denom;
    if (vat_rate) {
        calc.nds_enable = true;
        calc.nds_percent = *vat_rate;
    }
    calc.cond = count.method;
    calc.calc_first_day = count.first_day;
    calc.calc_Saturday = count.two_days_off;

    const SimpleCalcResult result = computed_simple(calc, calcs);

    Section report;
    report.add("days", std::wstring(cli_text(CliText::Days)), result.days)
        .add("vat", std::wstring(cli_text(CliText::VatAmount)), Money{result.vat})
        .add("interest", std::wstring(cli_text(CliText::TotalInterest)), Money{result.interest})
        .add("total", std::wstring(cli_text(CliText::TotalWithInterest)), Money{result.total})
        // The denominator the computation used, after bringing it within its kind's range.
        .add("denom_days", std::wstring(cli_text(CliText::Denominator)), calc.denom_days);
    return report;
}
