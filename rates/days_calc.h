// The record of a days calculation: two dates in the pickers' form and how to count between them.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>

struct DaysCalc {
    SYSTEMTIME start_date{};  // only year, month and day are used
    SYSTEMTIME end_date{};
    bool calc_first_day = true;
    bool calc_Saturday = true;   // two days off a week
    std::int32_t cond = 0;       // a DayCountMethod code
    bool enabled_calc_first_day = true; // the first-day option may be changed
    int result = 0;              // the last count; recomputed, never saved
};
