#include "reports/report.h"

#include "calculators/settings_summary.h"
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "platform/base/path_parts.h"
#include "reports/report_words.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <algorithm>
#include <cstdio>

namespace {

std::wstring word(ReportWord w) { return std::wstring(report_word(w)); }

// The document a record came from: its name, number and date, where there are any.
std::wstring document_words(const DebtRecord& r) {
    std::wstring text = r.doc_name;
    const auto add = [&text](const std::wstring& part) {
        if (part.empty())
            return;
        if (!text.empty())
            text += L' ';
        text += part;
    };
    if (!r.doc_number.empty())
        add(word(ReportWord::Number) + r.doc_number);
    if (r.doc_date.day != 0)
        add(dotted_date(r.doc_date));
    return text;
}

std::wstring vat_words(bool included, double percent) {
    wchar_t rate[64];
    std::swprintf(rate, 64, L"%.1f%%", percent);
    return word(ReportWord::Vat) + (included ? std::wstring(rate) : std::wstring(message_text(Message::VatDiscarded)));
}

std::wstring holidays_words(const ReportContext& context) {
    if (context.holidays_file.empty())
        return word(ReportWord::Holidays) + word(ReportWord::NoHolidays);
    std::wstring text = word(ReportWord::Holidays) + context.holidays_file;
    if (context.first_year != 0)
        text += word(ReportWord::HolidaysYears) + std::to_wstring(context.first_year) + L"–" +
                std::to_wstring(context.last_year);
    return text;
}

// The day count in the words of the settings summary, then VAT and the holidays file.
std::vector<std::wstring> settings_words(std::int32_t cond, bool calc_Saturday, bool calc_first_day, bool vat_included,
                                         double vat_percent, const ReportContext& context) {
    std::vector<std::wstring> lines = day_count_words(cond, calc_Saturday, calc_first_day);
    lines.front() = std::wstring(message_text(Message::DaysCalculationLabel)) + lines.front();
    lines.push_back(vat_words(vat_included, vat_percent));
    lines.push_back(holidays_words(context));
    return lines;
}

} // namespace

ReportContext report_context(const Calcs& calcs, const std::wstring& holidays_path) {
    ReportContext context;
    context.made_on = local_today();
    context.holidays_file = file_name_of(holidays_path);
    for (const auto* list : {&calcs.holidays(), &calcs.working_days()}) {
        for (const HolidayEntry& e : *list) {
            context.first_year = context.first_year == 0 ? e.first_year : std::min<int>(context.first_year, e.first_year);
            context.last_year = std::max<int>(context.last_year, e.last_year);
        }
    }
    return context;
}

Report make_summary_report(ComplexCalc& calc, const Calcs& calcs, const ReportContext& context) {
    const SummaryTotals totals = compute_summary(calc, calcs);
    Report report;
    report.title = message_text(Message::SummaryCalculation);
    report.heading = {{word(ReportWord::EndDate), calc.has_end_date() ? dotted_date(calc.end_date) : word(ReportWord::NoEndDate)},
                      {word(ReportWord::MadeOn), dotted_date(context.made_on)}};
    report.columns = {{word(ReportWord::From), false, true, 9},      {word(ReportWord::To), false, true, 9},
                      {word(ReportWord::Days), true, true, 5},       {word(ReportWord::Debt), true, true, 11},
                      {word(ReportWord::Rate), false, false, 12},    {word(ReportWord::InterestFormula), true, false, 32},
                      {word(ReportWord::Document), false, false, 0}};
    const Records& records = calc.records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DebtRecord& r = records[i];
        const bool last = i + 1 == records.size();
        const std::wstring to = !last ? dotted_date(records[i + 1].date) : calc.has_end_date() ? dotted_date(calc.end_date) : L"—";
        report.rows.push_back({dotted_date(r.date), to, std::to_wstring(r.period_days), figure_text(r.running_debt),
                               rate_words(r.ymd_percent, r.id_percent, r.denom_days),
                               interest_formula(r.period_principal, r.ymd_percent, r.period_days, r.denom_days, r.period_interest),
                               document_words(r)});
    }
    report.totals = {{word(ReportWord::TotalPercents), figure_text(totals.total_interest)},
                     {word(ReportWord::DebtAmount), figure_text(totals.total_debt)},
                     {word(ReportWord::CreditSumWithPercents), figure_text(totals.debt_with_interest())}};
    report.settings_title = word(ReportWord::Settings);
    // A summary calculation never counts the first day of its periods.
    const CalcSettings& s = calc.settings;
    report.settings = settings_words(s.cond, s.calc_Saturday, false, s.nds_enable, s.nds_percent, context);
    return report;
}

Report make_simple_report(SimpleCalc& calc, const Calcs& calcs, const ReportContext& context) {
    const SimpleCalcResult result = calc.compute(calcs);
    const bool computed = result.status == SimpleCalcStatus::Success;
    const auto figure = [computed](double value) { return computed ? figure_text(value) : std::wstring(kNoFigure); };
    Report report;
    report.title = message_text(Message::SimpleCalculation);
    report.heading = {{word(ReportWord::Period), dotted_date(calc.start_date) + L" – " + dotted_date(calc.end_date)},
                      {word(ReportWord::MadeOn), dotted_date(context.made_on)}};
    report.columns = {{word(ReportWord::Item), false, false, 45}, {word(ReportWord::Value), true, false, 0}};
    report.rows = {{word(ReportWord::Amount), figure_text(calc.amount)},
                   {word(ReportWord::From), dotted_date(calc.start_date)},
                   {word(ReportWord::To), dotted_date(calc.end_date)},
                   {word(ReportWord::Days), computed ? std::to_wstring(result.days) : kNoFigure},
                   {word(ReportWord::Rate), rate_words(calc.ymd_percent, calc.id_percent, calc.denom_days)}};
    if (calc.nds_enable)
        report.rows.push_back({word(ReportWord::VatPart), figure(result.vat)});
    report.rows.push_back({word(ReportWord::Interest),
                           computed ? interest_formula(calc.amount - result.vat, calc.ymd_percent, result.days,
                                                       calc.denom_days, result.interest)
                                    : std::wstring(message_text(Message::DatesReversed))});
    report.rows.push_back({word(ReportWord::Total), figure(result.total)});
    report.totals = {{word(ReportWord::TotalPercents), figure(result.interest)},
                     {word(ReportWord::Total), figure(result.total)}};
    report.settings_title = word(ReportWord::Settings);
    report.settings = settings_words(calc.cond, calc.calc_Saturday, calc.calc_first_day, calc.nds_enable, calc.nds_percent,
                                     context);
    return report;
}
