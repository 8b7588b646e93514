// tallimo-cli fill-key-rate FILE.kbx --output OUT.kbx: a summary calculation filled in with the
// key rate in force on each day, as the summary pane's "Key rate periods..." fills it.
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/date_input.h"
#include "cli/finite_results.h"
#include "cli/number_input.h"
#include "files/calc_files.h"
#include "platform/base/text_convert.h"
#include "rates/days_calc.h"
#include "rates/rate_tables.h"
#include "panes/data_notices.h"
#include "texts/localization.h"
#include "summary/key_rate_fill.h"
#include "summary/summary_calc.h"

#include <cmath>

#include <memory>

namespace {

// "rate", or a fraction of the key rate a day: "1/300", "1/150", "0.002".
void read_kind(const ParsedArgs& args, KeyRateFillOptions& options)
{
    const std::string* kind = args.value("--kind");
    if (!kind || *kind == "rate")
        return;
    std::optional<double> fraction;
    const std::size_t slash = kind->find('/');
    if (slash == std::string::npos) {
        fraction = parse_real(*kind);
    } else {
        const auto top = parse_real(std::string_view(*kind).substr(0, slash));
        const auto bottom = parse_real(std::string_view(*kind).substr(slash + 1));
        if (top && bottom && *bottom != 0.0)
            fraction = *top / *bottom;
    }
    if (!fraction || !std::isfinite(*fraction) || *fraction <= 0.0)
        throw InputError(cli_text(CliText::BadPenaltyKind, {arg_text(*kind)}));
    options.kind = KeyRateFillOptions::Kind::DailyFraction;
    options.fraction = *fraction;
}

void read_denominator(const ParsedArgs& args, KeyRateFillOptions& options)
{
    const std::string* denom = args.value("--denom");
    if (!denom || *denom == "365")
        return;
    if (*denom != "year")
        throw InputError(cli_text(CliText::BadDenominatorChoice, {arg_text(*denom)}));
    options.denominator_by_year = true;
}

// The rates file's moratorium unless the command line names another or none.
void read_moratorium(const ParsedArgs& args, const RateTables& rates, KeyRateFillOptions& options)
{
    if (args.has("--moratorium") && args.has("--no-moratorium"))
        throw UsageError(cli_text(CliText::ConflictingOptions, {L"--moratorium", L"--no-moratorium"}));
    if (args.has("--no-moratorium"))
        return;
    const std::vector<std::string> dates = args.values("--moratorium");
    if (dates.empty()) {
        options.moratorium = rates.moratorium;
        return;
    }
    const DateSpan span{read_date_argument("--moratorium", dates[0]), read_date_argument("--moratorium", dates[1])};
    if (compare_dates(span.first, span.last) > 0)
        throw InputError(cli_text(CliText::BadMoratorium, {arg_text(dates[0]), arg_text(dates[1])}));
    options.moratorium = span;
}

}  // namespace

Section run_fill_key_rate(const ParsedArgs& args)
{
    const std::string* output = args.value("--output");
    if (!output)
        throw UsageError(cli_text(CliText::MissingArgument, {L"--output"}));
    const std::wstring path = from_utf8(args.positionals[0]);
    Calcs calcs;
    load_holidays(args, calcs);
    RateTables rates;
    load_rates(args, rates);
    KeyRateFillOptions options;
    read_kind(args, options);
    read_denominator(args, options);
    read_moratorium(args, rates, options);

    const CalculationFile opened = read_calculation_file(path, rates);
    const auto& summary_calc = opened.summary;
    ComplexCalc& summary = *summary_calc;
    if (opened.kind != CalcKind::Summary)
        throw InputError(cli_text(CliText::NotSummary, {path}));

    const KeyRateFillResult filled = fill_key_rate_periods(summary, rates.key_rates, options);
    if (filled.status != KeyRateFillStatus::Filled)
        throw InputError(key_rate_fill_message(filled.status));
    for (const std::wstring& notice : summary_notices(summary, rates, calcs))
        tell_notice(notice);
    Section report = summary_report(summary_calc, calcs);
    report.add("inserted", std::wstring(cli_text(CliText::RecordsInserted)), static_cast<int>(filled.inserted));
    // A command that fails writes nothing: the file named by --output may be the one it read.
    require_finite_results(report);
    const std::wstring out = from_utf8(*output);
    const IO_Error::ErrorCode written = write_complex_calc(out, summary);
    if (written != IO_Error::Success)
        throw InputError(std::wstring(file_error_text(written)) + L": " + out);
    return report;
}
