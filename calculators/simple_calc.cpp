// The simple calculation: one amount, one period, one rate.
#include "calculators/simple_calc.h"

#include "calendar/calcs.h"
#include "rates/rate_kind.h"
#include "rates/rate_tables.h"

// Resets a calculation's inputs, switches its rate kind and turns the inputs into days, VAT,
// interest and total. The denominator must fit the rate kind: reset and set_kind set the two
// together, and compute normalises it again because the fields are public.
void SimpleCalc::reset(const RateTables& rates)
{
    start_date = local_today();
    end_date = start_date;
    id_percent = kind_code(RateKind::PerYear);
    ymd_percent = rates.refinancing_rates.empty() ? 12.0 : rates.refinancing_rates.front();
    denom_days = default_denominator(RateKind::PerYear);
    amount = 0.0;
    nds_enable = false;
    nds_percent = rates.vat_rates.empty() ? 15.0 : rates.vat_rates.front();
    calc_first_day = false;
    calc_Saturday = true;
    cond = 0;
    report_header = {};
    enabled_calc_first_day = true;
}

void SimpleCalc::set_kind(std::int32_t kind)
{
    id_percent = kind;
    denom_days = default_denominator(rate_kind_of(kind));
}

SimpleCalcResult SimpleCalc::compute(const Calcs& calcs)
{
    // Runs before the date check, so the stored denominator changes even when the dates are
    // reversed.
    denom_days = normalised_denominator(id_percent, denom_days);

    SimpleCalcResult result;
    if (compare_dates(start_date, end_date) > 0) {
        result.status = SimpleCalcStatus::DatesReversed;
        return result;
    }
    result.days = calcs.count_days(start_date, end_date, cond, calc_Saturday, calc_first_day);
    // The VAT inside the amount bears no interest, but the amount owed still includes it.
    result.vat = nds_enable ? Calcs::nds_in_sum(amount, nds_percent) : 0.0;
    // If 180 of an amount of 1180 is VAT, interest runs on 1000 but is added to 1180.
    const double base = amount - result.vat;
    result.interest = Calcs::interest_for_days(base, result.days, ymd_percent, denom_days);
    result.total = amount + result.interest;
    return result;
}
