// The defaults of a summary calculation's settings.
#include "summary/calc_settings.h"

#include "rates/rate_tables.h"

void CalcSettings::reset(const RateTables& rates)
{
    nds_enable = false;
    nds_percent = rates.vat_rates.empty() ? 18.0 : rates.vat_rates.front();
    calc_Saturday = true;
    cond = CalendarDays;
}
