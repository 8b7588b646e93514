#include "rates/rate_share.h"

#include <cmath>
#include <cstdint>
#include <limits>

bool is_rate_share(const InterestRate& rate) { return rate.id_percent == 2 && rate.denom_days > 1; }

InterestRate daily_share_of(double percent, double share)
{
    // A share of nothing (a moratorium) is no rate a day.
    if (percent == 0.0)
        return {2, 0.0, 1};
    const double days = 1.0 / share;
    const double whole = std::round(days);
    // 1.0 / 300.0 turned back is 300 within a rounding of the last digit.
    if (whole >= 1.0 && whole <= std::numeric_limits<std::int32_t>::max() && std::fabs(days - whole) <= 1e-9 * whole)
        return {2, percent, static_cast<std::int32_t>(whole)};
    return {2, percent * share, 1};
}
