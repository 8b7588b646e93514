#include "reports/report.h"

#include "calculators/settings_summary.h"
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "platform/base/path_parts.h"
#include "reports/report_words.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/key_rate_fill.h"
#include "summary/summary_calc.h"

#include <algorithm>

namespace {

std::wstring word(ReportWord w) { return std::wstring(report_word(w)); }

// A number typed with its own sign ("№ 0042", "No. 17") keeps it; the report adds one only where
// the user wrote none.
bool has_number_sign(const std::wstring& number) {
    for (const std::wstring_view sign : {L"№", L"N", L"No", L"no", L"#"})
        if (number.starts_with(sign) &&
            (number.size() == sign.size() || !std::iswalpha(number[sign.size()]) || number[sign.size()] == L'.'))
            return true;
    return false;
}

std::wstring numbered(const std::wstring& number) {
    return has_number_sign(number) ? number : word(ReportWord::DocumentNumber) + number;
}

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
        add(numbered(r.doc_number));
    if (r.doc_date.day != 0)
        add(word(ReportWord::DocumentDate) + dotted_date(r.doc_date));
    return text;
}

// The record's remark as the reader needs it: the mark the key-rate filling leaves is its own.
std::wstring remark_words(const DebtRecord& r) {
    std::wstring remark = r.doc_rem;
    if (is_key_rate_record(r)) {
        remark.erase(0, std::wstring_view(kKeyRateMark).size());
        remark.erase(0, remark.find_first_not_of(L' '));
    }
    return remark;
}

// The document, and under it the remark.
std::wstring basis_words(const DebtRecord& r) {
    const std::wstring document = document_words(r);
    const std::wstring remark = remark_words(r);
    return document.empty() ? remark : remark.empty() ? document : document + L"\n" + remark;
}

std::wstring money_text(double value) { return written_figure_text(value); }
ReportCell money_cell(double value) { return {money_text(value), value}; }

std::wstring holidays_words(const ReportContext& context) {
    if (context.holidays_file.empty())
        return word(ReportWord::Holidays) + word(ReportWord::NoHolidays);
    std::wstring text = word(ReportWord::Holidays) + context.holidays_file;
    // A first year of 0 means that the calendar had no entries, and then the file is named without
    // a range.
    if (context.first_year != 0)
        text += word(ReportWord::HolidaysYears) + std::to_wstring(context.first_year) + L"–" +
                std::to_wstring(context.last_year);
    return text;
}

// Only the working-day methods read the week and the holidays file.
bool reads_holidays(std::int32_t cond) { return cond == WorkingDays || cond == DaysOffAndHolidays; }

// The settings that apply: the day count, the week and holidays where the method reads them, the
// VAT where it is taken out, the rate's source where the key rate was filled in.
std::vector<std::wstring> settings_words(std::int32_t cond, bool calc_Saturday, bool calc_first_day, bool vat_included,
                                         double vat_percent, bool key_rate, const ReportContext& context) {
    std::vector<std::wstring> lines = day_count_words(cond, calc_Saturday, calc_first_day);
    if (!reads_holidays(cond) && lines.size() == 3)
        lines.erase(lines.begin() + 1);
    lines.front() = std::wstring(message_text(Message::DaysCalculationLabel)) + lines.front();
    if (reads_holidays(cond))
        lines.push_back(holidays_words(context));
    if (vat_included)
        lines.push_back(word(ReportWord::Vat) + written_figure_text(vat_percent, FigureKind::Percent));
    if (key_rate)
        lines.push_back(word(ReportWord::RateSource) +
                        (context.key_rate_confirmed ? word(ReportWord::RateConfirmed) + dotted_date(*context.key_rate_confirmed)
                                                    : std::wstring()));
    return lines;
}

// The table's columns: the period and its days, the debt (with and without VAT where VAT is taken
// out), the change that opened the period with its document, the rate, the formula, the interest.
std::vector<Report::Column> period_columns(bool vat, ReportKind kind) {
    std::vector<Report::Column> columns = {{word(ReportWord::Number), true, true}, {word(ReportWord::From), false, true},
                                           {word(ReportWord::To), false, true},    {word(ReportWord::Days), true, true}};
    if (vat)
        columns.insert(columns.end(), {{word(ReportWord::DebtWithVat), true, true},
                                       {word(ReportWord::VatOfDebt), true, true},
                                       {word(ReportWord::DebtWithoutVat), true, true}});
    else
        columns.push_back({word(ReportWord::Debt), true, true});
    // One period of a simple calculation has no change or document of its own.
    if (kind != ReportKind::Simple)
        columns.insert(columns.end(), {{word(ReportWord::Change), true, true}, {word(ReportWord::Document), false, false}});
    columns.insert(columns.end(), {{word(ReportWord::Rate), false, true},
                                   {word(ReportWord::Formula), false, true},
                                   {word(kind == ReportKind::Penalty ? ReportWord::Penalty : ReportWord::Interest), true, true}});
    return columns;
}

// One period of the table, its days [first, last] both included.
struct Period {
    std::size_t number;
    CalcDate first, last;
    bool has_last;
    int days;
    double debt, principal;  // the debt with VAT, the part of it that bears interest
    bool has_change;  // the period of a simple calculation has none
    double change;
    bool shows_change;  // a period the key-rate filling opened changes nothing
    std::wstring basis;
    double percent;
    int kind, denom;
    double interest;
};

std::vector<ReportCell> period_row(const Period& p, bool vat) {
    // A period that ends before it starts (two records of one day) has no dates to show.
    const bool dated = p.has_last && compare_dates(p.first, p.last) <= 0;
    std::vector<ReportCell> row = {{std::to_wstring(p.number), static_cast<double>(p.number), 0},
                                   {dated ? dotted_date(p.first) : L"—"},
                                   {dated ? dotted_date(p.last) : L"—"},
                                   {std::to_wstring(p.days), static_cast<double>(p.days), 0},
                                   money_cell(p.debt)};
    if (vat)
        row.insert(row.end(), {money_cell(p.debt - p.principal), money_cell(p.principal)});
    if (p.has_change) {
        row.push_back(p.shows_change ? ReportCell{(p.change > 0 ? L"+" : L"") + money_text(p.change), p.change} : ReportCell{});
        row.push_back({p.basis});
    }
    row.insert(row.end(), {{rate_words(p.percent, p.kind, p.denom)},
                           {interest_formula(p.principal, p.percent, p.days, p.denom, p.interest)},
                           money_cell(p.interest)});
    return row;
}

// The sums under the table: the days and the interest.
std::vector<ReportCell> totals_row(const std::vector<Report::Column>& columns, int days, double interest) {
    std::vector<ReportCell> row(columns.size());
    row[0] = {word(ReportWord::TotalsRow)};
    row[3] = {std::to_wstring(days), static_cast<double>(days), 0};
    row.back() = money_cell(interest);
    return row;
}

std::vector<Report::Line> party_lines(const ReportHeader& header) {
    std::vector<Report::Line> lines;
    const std::pair<ReportWord, const std::wstring*> parts[] = {{ReportWord::Court, &header.court},
                                                                 {ReportWord::Claimant, &header.claimant},
                                                                 {ReportWord::Respondent, &header.respondent},
                                                                 {ReportWord::CaseNumber, &header.case_number}};
    for (const auto& [label, text] : parts)
        if (!text->empty())
            lines.push_back({word(label), label == ReportWord::CaseNumber ? numbered(*text) : *text});
    return lines;
}

std::vector<std::wstring> closing_lines(const ReportHeader& header, const ReportContext& context) {
    if (header.signed_by.empty())
        return {};
    return {word(ReportWord::MadeBy) + header.signed_by, dotted_date(context.made_on) + L"    " + word(ReportWord::Signature)};
}

} // namespace

void add_report_header(Report& report, const std::wstring& default_title, const ReportHeader& header, const ReportContext& context) {
    report.title = header.title.empty() ? default_title : header.title;
    report.parties = party_lines(header);
    report.closing = closing_lines(header, context);
}

ReportContext report_context(const Calcs& calcs, const std::wstring& holidays_path) {
    ReportContext context;
    context.made_on = local_today();
    context.holidays_file = file_name_of(holidays_path);
    // Holidays and moved working days both count towards the range, so a year that appears in just
    // one of the lists is still covered.
    for (const auto* list : {&calcs.holidays(), &calcs.working_days()}) {
        for (const HolidayEntry& e : *list) {
            // Zero stands for "not set yet" and has to be replaced outright, since min would keep
            // it for good. Entries starting in 2020 and then 2018 give 2020, then 2018. The last
            // year needs no such case, because max moves off zero by itself.
            context.first_year = context.first_year == 0 ? e.first_year : std::min<int>(context.first_year, e.first_year);
            context.last_year = std::max<int>(context.last_year, e.last_year);
        }
    }
    return context;
}

ReportKind summary_report_kind(const ComplexCalc& calc) {
    for (std::size_t i = 0; i < calc.records.size(); ++i)
        if (is_key_rate_record(calc.records[i]))
            return calc.records[i].id_percent == 2 ? ReportKind::Penalty : ReportKind::Article395;
    return ReportKind::Summary;
}

std::wstring default_report_title(ReportKind kind) {
    switch (kind) {
    case ReportKind::Article395: return word(ReportWord::TitleArticle395);
    case ReportKind::Penalty: return word(ReportWord::TitlePenalty);
    case ReportKind::Simple: return message_text(Message::SimpleCalculation);
    case ReportKind::Summary: break;
    }
    return message_text(Message::SummaryCalculation);
}

Report make_summary_report(ComplexCalc& calc, const Calcs& calcs, const ReportContext& context) {
    const SummaryTotals totals = compute_summary(calc, calcs);
    const ReportKind kind = summary_report_kind(calc);
    const bool vat = calc.settings.nds_enable;
    Report report;
    add_report_header(report, default_report_title(kind), calc.report_header, context);
    report.heading = {{word(ReportWord::EndDate), calc.has_end_date() ? dotted_date(calc.end_date) : word(ReportWord::NoEndDate)},
                      {word(ReportWord::MadeOn), dotted_date(context.made_on)}};
    report.columns = period_columns(vat, kind);
    const Records& records = calc.records;
    int days = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DebtRecord& r = records[i];
        const bool last = i + 1 == records.size();
        // A summary period never counts the day its record is dated: it runs from the next day to
        // the next record's date, or to the end date.
        const CalcDate end = last ? calc.end_date : records[i + 1].date;
        const bool has_last = !last || calc.has_end_date();
        report.rows.push_back(period_row({i + 1, next_day(r.date), end, has_last, r.period_days, r.running_debt,
                                          r.period_principal, true, r.amount, r.amount != 0.0 || !is_key_rate_record(r),
                                          basis_words(r), r.ymd_percent, r.id_percent, r.denom_days, r.period_interest},
                                         vat));
        days += r.period_days;
    }
    report.totals_row = totals_row(report.columns, days, totals.total_interest);
    report.totals = {{word(kind == ReportKind::Penalty ? ReportWord::TotalPenalty : ReportWord::TotalPercents),
                      money_with_currency(totals.total_interest)},
                     {word(ReportWord::DebtAmount), money_with_currency(totals.total_debt)},
                     {word(ReportWord::CreditSumWithPercents), money_with_currency(totals.debt_with_interest())}};
    report.settings_title = word(ReportWord::Settings);
    const CalcSettings& s = calc.settings;
    report.settings = settings_words(s.cond, s.calc_Saturday, false, s.nds_enable, s.nds_percent,
                                     kind != ReportKind::Summary, context);
    report.settings.insert(report.settings.end(), context.notices.begin(), context.notices.end());
    return report;
}

Report make_simple_report(SimpleCalc& calc, const Calcs& calcs, const ReportContext& context) {
    const SimpleCalcResult result = calc.compute(calcs);
    const bool computed = result.status == SimpleCalcStatus::Success;
    Report report;
    add_report_header(report, default_report_title(ReportKind::Simple), calc.report_header, context);
    report.heading = {{word(ReportWord::Period), dotted_date(calc.start_date) + L" – " + dotted_date(calc.end_date)},
                      {word(ReportWord::MadeOn), dotted_date(context.made_on)}};
    report.columns = period_columns(calc.nds_enable, ReportKind::Simple);
    report.settings_title = word(ReportWord::Settings);
    report.settings = settings_words(calc.cond, calc.calc_Saturday, calc.calc_first_day, calc.nds_enable, calc.nds_percent,
                                     false, context);
    report.settings.insert(report.settings.end(), context.notices.begin(), context.notices.end());
    if (!computed) {
        // Reversed dates compute nothing: the report says so instead of a figure.
        report.totals = {{word(ReportWord::TotalPercents), message_text(Message::DatesReversed)}};
        return report;
    }
    // Without the first day the period starts the day after the debt arose.
    const CalcDate first = calc.calc_first_day ? calc.start_date : next_day(calc.start_date);
    report.rows.push_back(period_row({1, first, calc.end_date, true, result.days, calc.amount, calc.amount - result.vat,
                                      false, 0.0, false, L"", calc.ymd_percent, calc.id_percent, calc.denom_days,
                                      result.interest},
                                     calc.nds_enable));
    report.totals_row = totals_row(report.columns, result.days, result.interest);
    report.totals = {{word(ReportWord::TotalPercents), money_with_currency(result.interest)},
                     {word(ReportWord::DebtAmount), money_with_currency(calc.amount)},
                     {word(ReportWord::CreditSumWithPercents), money_with_currency(result.total)}};
    return report;
}
