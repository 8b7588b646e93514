// tallimo-cli open FILE.kbx: a calculation file of any kind, offered to the readers in the order
// the Open command uses, and the results the pane of its kind shows.
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/date_input.h"
#include "cli/finite_results.h"
#include "cli/report_output.h"
#include "cli/text_output.h"
#include "files/calc_files.h"
#include "panes/rate_trio.h"
#include "platform/base/text_convert.h"
#include "rates/days_calc.h"
#include "rates/rate_share.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <memory>

namespace {

std::wstring label(CliText text) { return std::wstring(cli_text(text)); }
std::wstring message(Message which) { return message_text(which); }

// "10.00 per year", or "1/300 of 13%": the rate with its kind, for the text.
std::wstring rate_text(const DebtRecord& r)
{
    if (is_rate_share(r.rate()))
        return rate_share_text(r.rate());
    const CliText per = r.id_percent == 0 ? CliText::PerYear : r.id_percent == 1 ? CliText::PerMonth : CliText::PerDay;
    return value_text(Percent{r.ymd_percent}) + L" " + label(per);
}

// The backing document in one column of the text: its name, number, date and remark.
std::wstring document_text(const DebtRecord& r)
{
    std::wstring text;
    for (const std::wstring& part : {r.doc_name, r.doc_number, r.doc_date.day ? date_text(r.doc_date) : L"", r.doc_rem}) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += L' ';
        text += part;
    }
    return text;
}

Section record_row(const DebtRecord& r)
{
    Section row;
    row.add("date", message(Message::ColumnDate), r.date)
        .add("amount", message(Message::ColumnAmount), Money{r.amount})
        .add("id_percent", L"", r.id_percent, Shown::JsonOnly)
        .add("ymd_percent", L"", Percent{r.ymd_percent}, Shown::JsonOnly)
        .add("rate", label(CliText::Rate), rate_text(r), Shown::TextOnly)
        .add("denom_days", label(CliText::Denominator), r.denom_days)
        .add("days", label(CliText::Days), r.period_days)
        .add("period_interest", message(Message::ColumnInterest), Money{r.period_interest})
        .add("running_debt", message(Message::ColumnDebt), Money{r.running_debt})
        .add("doc_name", L"", r.doc_name, Shown::JsonOnly)
        .add("doc_number", L"", r.doc_number, Shown::JsonOnly)
        .add("doc_date", L"", r.doc_date, Shown::JsonOnly)
        .add("doc_rem", L"", r.doc_rem, Shown::JsonOnly)
        .add("document", label(CliText::Document), document_text(r), Shown::TextOnly);
    return row;
}

Section simple_report(SimpleCalc& calc, const Calcs& calcs)
{
    const SimpleCalcResult result = computed_simple(calc, calcs);
    Section report;
    report.title = message(Message::SimpleCalculation);
    report.add("kind", L"", std::wstring(L"SimpleCalc"), Shown::JsonOnly)
        .add("days", label(CliText::Days), result.days)
        .add("interest", label(CliText::TotalInterest), Money{result.interest})
        .add("total", label(CliText::TotalWithInterest), Money{result.total});
    return report;
}

Section days_report(const DaysCalc& calc, const Calcs& calcs)
{
    Section report;
    report.title = message(Message::DaysCalculation);
    report.add("kind", L"", std::wstring(L"DaysCalc"), Shown::JsonOnly)
        .add("days", label(CliText::NumberOfDays),
             calcs.count_days(calc.start_date, calc.end_date, calc.cond, calc.calc_Saturday, calc.calc_first_day));
    return report;
}

}  // namespace

Section summary_report(const std::shared_ptr<ComplexCalc>& shared_calc, const Calcs& calcs)
{
    ComplexCalc& calc = *shared_calc;
    const SummaryTotals totals = compute_summary(calc, calcs);
    // The rows are made from the computed records while they are written; the table keeps the
    // calculation alive until then.
    const Table records{calc.records.size(), [shared_calc](std::size_t i) { return record_row(shared_calc->records[i]); }};
    const bool end_date_ok = end_date_check(calc.records, calc.end_date);

    Section report;
    report.title = message(Message::SummaryCalculation);
    report.add("kind", L"", std::wstring(L"ComplexCalc"), Shown::JsonOnly)
        .add("end_date", label(CliText::EndDate), calc.end_date)
        .add("records", L"", records)
        .add("total_interest", label(CliText::InterestAmount), Money{totals.total_interest})
        .add("total_debt", label(CliText::DebtAmount), Money{totals.total_debt})
        .add("debt_with_interest", label(CliText::DebtWithInterest), Money{totals.debt_with_interest()})
        .add("end_date_ok", L"", end_date_ok, Shown::JsonOnly);
    // The pane refuses to save such a calculation with this warning.
    if (!end_date_ok)
        report.add("end_date_warning", L"", message(Message::EndDateBeforeLastDebt), Shown::TextOnly);
    return report;
}

CalculationFile read_calculation_file(const std::wstring& path, const RateTables& rates)
{
    require_readable_file(path, file_error_text(IO_Error::OpenFailed));
    CalculationFile file{std::make_shared<ComplexCalc>(), {}, {}, CalcKind::Summary};
    const OpenedCalc opened = open_calc_file(path, *file.summary, file.simple, file.days, rates);
    if (opened.code != IO_Error::Success)
        throw InputError(std::wstring(file_error_text(opened.code)) + L": " + path);
    file.kind = opened.kind;
    return file;
}

Section run_open(const ParsedArgs& args)
{
    const std::wstring path = from_utf8(args.positionals[0]);
    const std::string* report_format = args.value("--report");
    const std::string* report_path = args.value("--output");
    if (report_format && !report_path)
        throw UsageError(cli_text(CliText::MissingArgument, {L"--output"}));
    if (report_path && !report_format)
        throw UsageError(cli_text(CliText::MissingArgument, {L"--report"}));
    Calcs calcs;
    const std::wstring holidays = load_holidays(args, calcs);
    RateTables rates;
    load_rates(args, rates);
    CalculationFile opened = read_calculation_file(path, rates);
    const auto& summary_calc = opened.summary;
    ComplexCalc& summary = *summary_calc;
    SimpleCalc& simple = opened.simple;
    const DaysCalc& days = opened.days;
    if (report_format && opened.kind == CalcKind::Days)
        throw InputError(std::wstring(cli_text(CliText::NoReportOfDays)));
    Section figures = opened.kind == CalcKind::Summary ? summary_report(summary_calc, calcs)
                            : opened.kind == CalcKind::Simple ? simple_report(simple, calcs)
                                                              : days_report(days, calcs);
    if (report_format) {
        // A command that fails writes nothing: the figures are checked before the report is.
        require_finite_results(figures);
        const ReportContext context = report_context(calcs, holidays);
        const Report report = opened.kind == CalcKind::Summary ? make_summary_report(summary, calcs, context)
                                                               : make_simple_report(simple, calcs, context);
        write_report_file(report, *report_format, from_utf8(*report_path));
    }
    return figures;
}
