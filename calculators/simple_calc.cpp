// The simple calculation: one amount, one period, one rate.
#include "calculators/simple_calc.h"

#include "calendar/calcs.h"
#include "rates/rate_tables.h"

namespace {

// The denominator each rate kind starts with when the user picks it.
std::int32_t default_denominator(std::int32_t kind)
{
    switch (kind) {
    case 0: return 365;
    case 1: return 30;
    default: return 1;
    }
}

// A denominator within its kind's range: a year spans at least 360 days, a month 2 to 31 days
// (30 otherwise), a day (and any unknown kind) one day. The interest is never divided by zero.
std::int32_t normalised_denominator(std::int32_t kind, std::int32_t denom)
{
    switch (kind) {
    case 0: return denom < 360 ? 360 : denom;
    case 1: return (denom > 31 || denom < 2) ? 30 : denom;
    default: return 1;
    }
}

}  // namespace

void SimpleCalc::reset(const RateTables& rates)
{
    start_date = local_today();
    end_date = start_date;
    id_percent = 0;
    ymd_percent = rates.refinancing_rates.empty() ? 12.0 : rates.refinancing_rates.front();
    denom_days = 365;
    amount = 0.0;
    nds_enable = false;
    nds_percent = rates.vat_rates.empty() ? 15.0 : rates.vat_rates.front();
    calc_first_day = false;
    calc_Saturday = true;
    cond = 0;
    enabled_calc_first_day = true;
}

void SimpleCalc::set_kind(std::int32_t kind)
{
    id_percent = kind;
    denom_days = default_denominator(kind);
}

SimpleCalcResult SimpleCalc::compute(const Calcs& calcs)
{
    denom_days = normalised_denominator(id_percent, denom_days);

    SimpleCalcResult result;
    if (compare_dates(start_date, end_date) > 0) {
        result.status = SimpleCalcStatus::DatesReversed;
        return result;
    }
    result.days = calcs.count_days(start_date, end_date, cond, calc_Saturday, calc_first_day);
    // The VAT inside the amount bears no interest, but the amount owed still includes it.
    result.vat = nds_enable ? Calcs::nds_in_sum(amount, nds_percent) : 0.0;
    const double base = amount - result.vat;
    result.interest = Calcs::interest_for_days(base, result.days, ymd_percent, denom_days);
    result.total = amount + result.interest;
    return result;
}
