// The rate of a debt record or a simple calculation: its kind, value in percent and denominator.
#pragma once

#include <cstdint>

struct InterestRate {
    std::int32_t id_percent = 0;   // 0 per year, 1 per month, 2 per day
    double ymd_percent = 0.0;      // percent per unit of the kind
    std::int32_t denom_days = 365; // days one unit of the rate spans in the formula
};
