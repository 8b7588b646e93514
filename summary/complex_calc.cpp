// A new summary calculation.
#include "summary/complex_calc.h"

void ComplexCalc::reset(const RateTables& rates)
{
    settings.reset(rates);
    end_date = local_today();
    records.clear();
    report_header = {};
}
