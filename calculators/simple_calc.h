// One simple calculation: the interest on one amount over one period at one rate.
#pragma once

#include "calendar/calc_date.h"
#include "rates/interest_rate.h"
#include "summary/report_header.h"

#include <cstdint>

class Calcs;
class RateTables;

enum class SimpleCalcStatus {
    Success,
    DatesReversed, // the debt origin date lies after the pay-off date; nothing computed
};

// Not part of the record and never saved.
struct SimpleCalcResult {
    SimpleCalcStatus status = SimpleCalcStatus::Success;
    std::int32_t days = 0;
    double vat = 0.0;   // the VAT part of the amount, left out of the interest base
    double interest = 0.0;
    double total = 0.0; // the full amount, VAT included, plus the interest
};

struct SimpleCalc {
    CalcDate start_date;          // debt origin date
    CalcDate end_date;            // pay-off date
    std::int32_t id_percent = 0;  // 0 per year, 1 per month, 2 per day
    double ymd_percent = 12.0;
    std::int32_t denom_days = 365;
    double amount = 0.0;          // includes VAT when nds_enable is on
    bool nds_enable = false;      // the VAT part of the amount bears no interest
    double nds_percent = 15.0;
    bool calc_first_day = false;
    bool calc_Saturday = true;
    std::int32_t cond = 0;        // a DayCountMethod code
    bool enabled_calc_first_day = true; // the days dialog opened from here offers its first-day option
    ReportHeader report_header;   // what the user wrote on its report

    InterestRate rate() const { return {id_percent, ymd_percent, denom_days}; }

    // Both dates today where the user is, yearly rate over 365 days at the first refinancing
    // rate (12.0 when that list is empty), VAT off at the first VAT rate (15.0 when empty),
    // calendar days, first day not counted, five-day week, an empty report header.
    void reset(const RateTables& rates);
    // A rate kind with its usual denominator: 365 per year, 30 per month, 1 per day.
    void set_kind(std::int32_t kind);
    // Brings the denominator within its kind's range (written back here), then counts the days
    // and the interest.
    SimpleCalcResult compute(const Calcs& calcs);
};
