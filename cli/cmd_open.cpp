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
#include "reports/report_words.h"
#include "platform/base/text_convert.h"
#include "rates/days_calc.h"
#include "rates/rate_share.h"
#include "rates/rate_tables.h"
#include "panes/data_notices.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <memory>

namespace {

std::wstring label(CliText text) { return std::wstring(cli_text(text)); }
std::wstring message(Message which) { return message_text(which); }

// The columns of the records table, in the order a record hands its cells over.
std::vector<Column> record_columns()
{
    return {
        {"date", message(Message::ColumnDate)},
        {"amount", message(Message::ColumnAmount)},
        {"id_percent", L"", Shown::JsonOnly},
        {"ymd_percent", L"", Shown::JsonOnly},
        {"rate", label(CliText::Rate), Shown::TextOnly, false},
        {"denom_days", label(CliText::Denominator)},
        {"days", label(CliText::Days)},
        {"period_interest", message(Message::ColumnInterest)},
        {"running_debt", message(Message::ColumnDebt)},
        {"doc_name", L"", Shown::JsonOnly, false},
        {"doc_number", L"", Shown::JsonOnly, false},
        {"doc_date", L"", Shown::JsonOnly},
        {"doc_rem", L"", Shown::JsonOnly, false},
        {"document", label(CliText::Document), Shown::TextOnly, false},
    };
}

// One record's cells. The backing document (its name, number, date and remark) is composed for the
// text in a buffer that serves every row.
class RecordCells {
public:
    void operator()(const DebtRecord& r, Cells& cells)
    {
        cells.date(r.date);
        cells.money(r.amount);
        cells.integer(r.id_percent);
        cells.percent(r.ymd_percent);
        cells.text(rate_text(r));
        cells.integer(r.denom_days);
        cells.integer(r.period_days);
        cells.money(r.period_interest);
        cells.money(r.running_debt);
        cells.text(r.doc_name);
        cells.text(r.doc_number);
        cells.date(r.doc_date);
        cells.text(r.doc_rem);
        composed_.clear();
        if (cells.looks_at_next()) {
            add_part(r.doc_name);
            add_part(r.doc_number);
            if (r.doc_date.day) {
                separate();
                append_dotted_date(composed_, r.doc_date);
            }
            add_part(r.doc_rem);
        }
        cells.text(composed_);
    }

private:
    // A space after the parts already written, if there are any.
    void separate()
    {
        if (!composed_.empty())
            composed_ += L' ';
    }
    void add_part(const std::wstring& part)
    {
        if (part.empty())
            return;
        separate();
        composed_ += part;
    }

    // "10.00 per year", or "1/300 of 13%" ("1/300 от 8,5%"): the rate with its kind, for the text.
    // Runs of records share their rate, so the text of the last one is kept and made again
    // only for another rate.
    std::wstring_view rate_text(const DebtRecord& r)
    {
        if (rate_made_ && r.ymd_percent == rate_.ymd_percent && r.id_percent == rate_.id_percent &&
            r.denom_days == rate_.denom_days)
            return rate_text_;
        rate_made_ = true;
        rate_ = {r.ymd_percent, r.id_percent, r.denom_days};
        if (is_rate_share(r.rate())) {
            rate_text_ = rate_words(r.ymd_percent, r.id_percent, r.denom_days);
            return rate_text_;
        }
        const CliText per = r.id_percent == 0 ? CliText::PerYear : r.id_percent == 1 ? CliText::PerMonth : CliText::PerDay;
        rate_text_ = two_decimals(r.ymd_percent, figure_);
        rate_text_ += L' ';
        rate_text_ += cli_text(per);
        return rate_text_;
    }

    struct Rate {
        double ymd_percent;
        std::int32_t id_percent;
        std::int32_t denom_days;
    };
    bool rate_made_ = false;
    Rate rate_{};
    std::wstring rate_text_;
    std::wstring composed_;
    std::wstring figure_;
};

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
    const Table records{record_columns(), calc.records.size(),
                        [shared_calc, cells = RecordCells()](std::size_t i, Cells& out) mutable {
                            cells(shared_calc->records[i], out);
                        }};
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
    const std::vector<std::wstring> notices =
        opened.kind == CalcKind::Summary  ? summary_notices(summary, rates, calcs)
        : opened.kind == CalcKind::Simple ? simple_notices(simple, calcs)
        : counts_by_holidays(days.cond)   ? std::vector<std::wstring>{holidays_notice(calcs, days.end_date)}
                                          : std::vector<std::wstring>{};
    for (const std::wstring& notice : notices)
        tell_notice(notice);
    if (report_format) {
        // A command that fails writes nothing: the figures are checked before the report is.
        require_finite_results(figures);
        ReportContext context = report_context(calcs, holidays);
        context.notices = notices;
        context.key_rate_confirmed = rates.key_rate_confirmed;
        const Report report = opened.kind == CalcKind::Summary ? make_summary_report(summary, calcs, context)
                                                               : make_simple_report(simple, calcs, context);
        write_report_file(report, *report_format, from_utf8(*report_path));
    }
    return figures;
}
