// The interest of a summary calculation over its debt records.
#include "summary/summary_calc.h"

#include "calendar/calcs.h"

#include <limits>

namespace {

// How many records ahead the computation asks the memory for the next ones.
constexpr std::size_t kRecordsAhead = 16;

} // namespace

SummaryTotals compute_summary(Records& records, double nds_percent, int cond, bool calc_Saturday,
                              bool has_end_date, const CalcDate& end_date, const Calcs& calcs)
{
    double debt = 0.0;
    double principal = 0.0;
    double interest_sum = 0.0;
    const std::size_t n = records.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each record lies on the heap by itself, and a long list outgrows the caches: fetching a
        // record some steps ahead lets it arrive while the ones before it are counted.
        if (i + kRecordsAhead < n)
            __builtin_prefetch(&records[i + kRecordsAhead]);
        DebtRecord& r = records[i];

        // A period runs to the next record's date, the last one to the end date; without an end
        // date the last period is empty. The first day of a period is never counted.
        int days = 0;
        if (i + 1 < n)
            days = calcs.count_days(r.date, records[i + 1].date, cond, calc_Saturday, false);
        else if (has_end_date)
            days = calcs.count_days(r.date, end_date, cond, calc_Saturday, false);

        r.period_days = days;

        debt += r.amount;
        r.running_debt = debt;

        // Only the amount net of VAT bears interest; the debt itself stays VAT-inclusive.
        const double vat = nds_percent != 0.0 ? Calcs::nds_in_sum(r.amount, nds_percent) : 0.0;
        principal += r.amount - vat;
        r.period_principal = principal;

        // A denominator below one day (only a hand-edited file can carry it) has no meaningful
        // interest: the period and the totals are marked not computable instead of dividing by it.
        const double interest = r.denom_days >= 1
                                    ? Calcs::interest_for_days(principal, days, r.ymd_percent, r.denom_days)
                                    : std::numeric_limits<double>::quiet_NaN();
        r.period_interest = interest;
        interest_sum += interest;
    }
    return {interest_sum, debt};
}

SummaryTotals compute_summary(ComplexCalc& calc, const Calcs& calcs)
{
    const CalcSettings& s = calc.settings;
    return compute_summary(calc.records, s.effective_nds_percent(), s.cond, s.calc_Saturday, calc.has_end_date(),
                           calc.end_date, calcs);
}

bool end_date_check(const Records& records, const CalcDate& end_date)
{
    return records.empty() || compare_dates(end_date, records.last().date) >= 0;
}
