// The settings that apply to a whole summary calculation.
#pragma once

#include "calendar/calcs.h"

#include <cstdint>

class RateTables;

struct CalcSettings {
    bool nds_enable = false;     // amounts include VAT, which is taken out before interest
    double nds_percent = 18.0;   // kept while nds_enable is off, only not applied
    bool calc_Saturday = true;   // true: Saturday and Sunday are days off
    std::int32_t cond = CalendarDays; // a DayCountMethod code

    // VAT off at the first VAT rate of the rates file (18.0 when that list is empty), five-day
    // week, calendar days. The rates are read now, so a new calculation follows the loaded file.
    void reset(const RateTables& rates);
    // The VAT rate the computation takes out: nds_percent when VAT is included, else 0.0.
    double effective_nds_percent() const { return nds_enable ? nds_percent : 0.0; }
};
