/*
 * Lays out a penalty that is already worked out as a report: a row for each stretch of days of
 * each debt, the totals, and the rules and acts applied. Money and penalties are taken from the
 * result as they are; just the days are added up here. While the rows are made, the regimes and
 * moratoria met are collected, and they decide which acts are named below the table.
 * penalty_formula_words writes a stretch's sum in words and figures and can also be called from
 * outside.
 */
#include "reports/penalty_report.h"

#include "panes/figure_text.h"
#include "penalty/penalty_words.h"
#include "reports/report_words.h"
#include "texts/localization.h"

#include <numeric>
#include <set>

namespace {

std::wstring word(ReportWord w) { return std::wstring(report_word(w)); }
double roubles(Kopecks k) { return static_cast<double>(k) / 100.0; }
std::wstring money(Kopecks k) { return written_figure_text(roubles(k)); }
// The rate is kept in ten-thousandths of a percent: 95000 is 9.5%.
std::wstring percent(PercentE4 p) { return written_figure_text(static_cast<double>(p) / 10000.0, FigureKind::Percent); }

// "1/300 of 9,5%", "16% per year", "0,1% per day": the rate of a stretch as the law words it.
std::wstring rate_words(const PenaltyStretch& s) {
    // Days without a charge have no rate to show, so the cell stays empty.
    if (s.kind != PenaltyStretch::Kind::Charged)
        return L"";
    // Reduces the share, so that 2/300 reads 1/150. A share of 0 over 300 becomes 0/1, as the
    // common divisor is then 300.
    const std::int64_t common = std::gcd(s.share.numerator, s.share.denominator);
    const std::int64_t num = s.share.numerator / common, den = s.share.denominator / common;
    if (num == 0)
        return L"0";
    // A share of one is left out, and a whole one is written without its denominator.
    std::wstring text = num == den ? L"" : std::to_wstring(num) + (den == 1 ? L"" : L"/" + std::to_wstring(den)) + in_language(L" of ", L" от ");
    text += percent(s.rate);
    // A rate with year_days is a yearly one. Without it, "per day" is added just to a full share,
    // as a fraction such as 1/300 already names the daily part.
    text += s.year_days ? in_language(L" per year", L" годовых") : (num == den ? in_language(L" per day", L" в день") : L"");
    return text;
}

} // namespace

// Gives the sum as principal × days × share × rate, divided by the year's days for a yearly rate.
// For 10 000 roubles, 30 days, 1/300 and 9.5% the product is 95 roubles. Stretches that charge
// nothing by their kind or their share get words in place of a sum.
std::wstring penalty_formula_words(const PenaltyStretch& s) {
    if (s.kind == PenaltyStretch::Kind::Moratorium)
        return penalty_word(PenaltyWord::Moratorium);
    if (s.kind == PenaltyStretch::Kind::NoRule)
        return penalty_word(PenaltyWord::NoRule);
    if (s.share.numerator == 0)
        return penalty_word(PenaltyWord::FreeDays);
    const std::int64_t common = std::gcd(s.share.numerator, s.share.denominator);
    const std::int64_t num = s.share.numerator / common, den = s.share.denominator / common;
    std::wstring text = money(s.principal) + L" × " + std::to_wstring(s.days);
    // A factor of one would tell the reader nothing, so it is left out.
    if (num != den)
        text += L" × " + std::to_wstring(num) + (den == 1 ? L"" : L"/" + std::to_wstring(den));
    text += L" × " + percent(s.rate);
    if (s.year_days)
        text += L" / " + std::to_wstring(s.year_days);
    // No-break spaces hold the equals sign and the amount together when the cell wraps.
    text += L"\u00A0=\u00A0" + money(s.penalty);
    // The note explains an amount that need not equal the product written before it.
    if (s.capped)
        text += L" (" + penalty_word(PenaltyWord::CapReached) + L")";
    return text;
}

namespace {

std::wstring debt_words(const PenaltyDebtResult& d) {
    std::wstring text = money(d.debt.amount) + L", " + in_language(L"due ", L"срок ") + dotted_date(d.due);
    // The date counted from comes first; the date of the debt itself follows in brackets when the
    // two differ.
    if (compare_dates(d.due, d.debt.due) != 0)
        text += L" (" + dotted_date(d.debt.due) + L", " + penalty_word(PenaltyWord::DueMoved) + L")";
    if (!d.debt.document.empty())
        text += L", " + d.debt.document;
    return text;
}

} // namespace

Report make_penalty_report(const PenaltyRuleSet& rules, const PenaltyInput& input, const PenaltyResult& result,
                           const ReportHeader& header, const ReportContext& context) {
    Report report;
    add_report_header(report, rules_title(rules), header, context);
    report.heading = {{word(ReportWord::EndDate), dotted_date(input.end_date)}, {word(ReportWord::MadeOn), dotted_date(context.made_on)}};
    // Nine columns. The rows and the totals row below fill them by position, so a column added
    // here needs a cell in each of the three.
    report.columns = {{word(ReportWord::Number), true, true},  {penalty_word(PenaltyWord::Debt), false, false},
                      {word(ReportWord::From), true, true},    {word(ReportWord::To), true, true},
                      {word(ReportWord::Days), true, true},    {penalty_word(PenaltyWord::Principal), true, true},
                      {word(ReportWord::Rate), false, false},  {word(ReportWord::Formula), false, true},
                      {rules_word(rules), true, true}};
    // Sets, so that an act applied to many stretches is named once, in the order of the rules.
    std::set<int> regimes, moratoria;
    int days = 0;
    for (std::size_t d = 0; d < result.debts.size(); ++d) {
        const PenaltyDebtResult& debt = result.debts[d];
        for (std::size_t i = 0; i < debt.stretches.size(); ++i) {
            const PenaltyStretch& s = debt.stretches[i];
            // A negative index means that no regime applies, and the same goes for the moratorium
            // below.
            if (s.regime >= 0)
                regimes.insert(s.regime);
            if (s.moratorium >= 0)
                moratoria.insert(s.moratorium);
            // Days add up over the debts: two debts late over the same 10 days make 20.
            days += s.days;
            // The number and the words of the debt stand just in its first row. Cells with figures
            // carry the value beside the text.
            report.rows.push_back({ReportCell(i == 0 ? std::to_wstring(d + 1) : L""), ReportCell(i == 0 ? debt_words(debt) : L""),
                                   ReportCell(dotted_date(s.first)), ReportCell(dotted_date(s.last)),
                                   ReportCell(std::to_wstring(s.days), s.days, 0), ReportCell(money(s.principal), roubles(s.principal)),
                                   ReportCell(rate_words(s)), ReportCell(penalty_formula_words(s)), ReportCell(money(s.penalty), roubles(s.penalty))});
        }
        // A debt without a stretch still gets its row, with 0 days and no penalty, so that the
        // numbering has no gaps.
        if (debt.stretches.empty())
            report.rows.push_back({ReportCell(std::to_wstring(d + 1)), ReportCell(debt_words(debt)), {}, {}, ReportCell(L"0", 0, 0), {}, {},
                                   ReportCell(in_language(L"no delay", L"просрочки нет")), ReportCell(money(0), 0.0)});
    }
    report.totals_row = {ReportCell(word(ReportWord::TotalsRow)), {}, {}, {}, ReportCell(std::to_wstring(days), days, 0), {}, {}, {},
                         ReportCell(money(result.penalty), roubles(result.penalty))};
    report.totals = {{penalty_word(PenaltyWord::Debt), money_with_currency(roubles(result.total_debt))},
                     {penalty_word(PenaltyWord::Paid), money_with_currency(roubles(result.paid))},
                     {penalty_word(PenaltyWord::Left), money_with_currency(roubles(result.left))},
                     {rules_word(rules), money_with_currency(roubles(result.penalty))}};
    // An advance of zero is not listed.
    if (result.advance)
        report.totals.push_back({penalty_word(PenaltyWord::Advance), money_with_currency(roubles(result.advance))});
    report.settings_title = in_language(L"Rules and acts", L"Правила и нормативные акты");
    report.settings.push_back(rules_act(rules));
    // The indices point into the rules given here, so these must be the rules the result was
    // worked out with. A regime without an act's text adds no line.
    for (const int r : regimes)
        if (!regime_act(rules.regimes[r]).empty())
            report.settings.push_back(regime_act(rules.regimes[r]));
    for (const int m : moratoria)
        report.settings.push_back(moratorium_act(rules.moratoria[m]));
    // The options are spelled out whichever way they are set, so the report shows how its figures
    // came about.
    report.settings.push_back(input.options.move_due_date
                                  ? in_language(L"A due date on a day off moves to the next working day (Civil Code art. 193).",
                                                L"Срок, приходящийся на нерабочий день, переносится на ближайший рабочий день (ст. 193 ГК РФ).")
                                  : in_language(L"Due dates are kept as they fall.", L"Сроки оплаты не переносятся."));
    report.settings.push_back(rules.payment_day_counted ? in_language(L"The day of payment is counted.", L"День оплаты включается в период.")
                                                        : in_language(L"The day of payment is not counted.", L"День оплаты не включается в период."));
    report.settings.push_back(input.options.pay_named_debt
                                  ? in_language(L"A payment goes to the debt it names, otherwise to the oldest debt.",
                                                L"Платеж погашает указанный в нем долг, иначе самый ранний.")
                                  : in_language(L"Every payment goes to the oldest debt.", L"Каждый платеж погашает самый ранний долг."));
    return report;
}
