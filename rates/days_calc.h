// The record of a days calculation: two dates and how to count between them.
#pragma once

#include "calendar/calc_date.h"

#include <cstdint>

struct DaysCalc {
    CalcDate start_date{};
    CalcDate end_date{};
    bool calc_first_day = true;
    bool calc_Saturday = true;   // two days off a week
    std::int32_t cond = 0;       // a DayCountMethod code
    bool enabled_calc_first_day = true; // the first-day option may be changed
    int result = 0;              // the last count; recomputed, never saved
};
