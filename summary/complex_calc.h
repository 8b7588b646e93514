// What a summary calculation holds: its settings, its end date and its debt records.
#pragma once

#include "calendar/calc_date.h"
#include "summary/calc_settings.h"
#include "summary/debt_record.h"

class RateTables;

struct ComplexCalc {
    CalcSettings settings;
    CalcDate end_date;  // day, month and year 0: no end date
    Records records;

    bool has_end_date() const { return end_date.day != 0; }
    // Default settings, end date today (the local date), no records.
    void reset(const RateTables& rates);
};
