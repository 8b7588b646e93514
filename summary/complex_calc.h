// What a summary calculation holds: its settings, its end date, its debt records and the header of
// its report.
#pragma once

#include "calendar/calc_date.h"
#include "summary/report_header.h"
#include "summary/calc_settings.h"
#include "summary/debt_record.h"

class RateTables;

struct ComplexCalc {
    CalcSettings settings;
    CalcDate end_date;  // day, month and year 0: no end date
    Records records;
    ReportHeader report_header;  // what the user wrote on its report

    bool has_end_date() const { return end_date.day != 0; }
    // Default settings, end date today (the local date), no records, an empty report header.
    void reset(const RateTables& rates);
};
