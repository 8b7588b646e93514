// The interest of a summary calculation: time is split at the record dates and each period
// bears simple interest on the principal outstanding in it, at the rate of the record that
// opens it.
#pragma once

#include "calendar/calc_date.h"
#include "summary/complex_calc.h"
#include "summary/debt_record.h"

class Calcs;

struct SummaryTotals {
    double total_interest = 0.0;
    double total_debt = 0.0; // VAT included; the last record's running debt
    double debt_with_interest() const { return total_debt + total_interest; }
};

// Writes period_days, period_principal, period_interest and running_debt of every record, in list order, and
// touches nothing else. nds_percent 0.0 means no VAT is taken out; end_date is read only when has_end_date.
SummaryTotals compute_summary(Records& records, double nds_percent, int cond, bool calc_Saturday,
                              bool has_end_date, const CalcDate& end_date, const Calcs& calcs);

// The same for a whole summary calculation, under its own settings and end date.
SummaryTotals compute_summary(ComplexCalc& calc, const Calcs& calcs);

// Whether a calculation may be saved: no records, or an end date on or after the date of the
// last record in list order. An absent end date (0.0.0) fails against any record.
bool end_date_check(const Records& records, const CalcDate& end_date);
