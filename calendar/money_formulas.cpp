// The money formulas every calculator shares. The order of the operations is part of the result:
// the figures must agree to the last bit with what users have computed before.
#include "calendar/calcs.h"

namespace {

// The doubles nearest to 1/12 and 1/365. Rates are converted by multiplying with them, never by
// dividing by 12 or 365, which can differ in the last bit.
constexpr double kOneTwelfth = 0.08333333333333333;
constexpr double kOne365th = 0.0027397260273972603;
static_assert(kOneTwelfth == 1.0 / 12.0 && kOne365th == 1.0 / 365.0);

} // namespace

double Calcs::interest_for_days(double principal, int days, double rate, int denom) {
    double x = static_cast<double>(days);
    x = x * principal;
    x = x * rate;
    x = x / static_cast<double>(denom);
    // A period of no days on a debt below zero gives a negative zero, which prints as "-0.00";
    // adding zero makes it a plain zero and leaves every other figure as it is.
    return x * 0.01 + 0.0;
}

double Calcs::nds_in_sum(double amount, double nds_percent) {
    const double d = nds_percent + 100;
    const double q = amount / d;
    // No VAT on an amount below zero is a plain zero, not "-0.00".
    return q * nds_percent + 0.0;
}

void Calcs::convert_percent(double& year, double& month, double& day, int given) {
    switch (given) {
    case 0:
        month = year * kOneTwelfth;
        day = year * kOne365th;
        break;
    case 1:
        year = month * 12;
        day = year * kOne365th;
        break;
    case 2:
        year = day * 365;
        month = year * kOneTwelfth;
        break;
    default:
        year = month = day = 0;
        break;
    }
}
