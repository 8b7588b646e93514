// The first-instance state tax of a property claim: brackets of the claim price, each with a base
// fee and a percentage of the part above the bracket's lower bound, a minimum and a maximum.
#include "calendar/calcs.h"

namespace {

// A bracket (low, high] holds when price > low and price <= high.
bool in_bracket(double price, double low, double high) { return price > low && price <= high; }

double general_fee(double price) {
    if (price <= 20000) {
        const double fee = price * 0.04;
        return fee < 400 ? 400 : fee;
    }
    if (in_bracket(price, 20000, 100000))
        return 800 + (price - 20000) * 0.03;
    if (in_bracket(price, 100000, 200000))
        return 3200 + (price - 100000) * 0.02;
    if (in_bracket(price, 200000, 1000000))
        return 5200 + (price - 200000) * 0.01;
    // Every other price, a price that is not a number included.
    const double fee = 13200 + (price - 1000000) * 0.005;
    return fee > 60000 ? 60000 : fee;
}

double arbitration_fee(double price) {
    if (price <= 100000) {
        const double fee = price * 0.04;
        return fee < 2000 ? 2000 : fee;
    }
    if (in_bracket(price, 100000, 200000))
        return 4000 + (price - 100000) * 0.03;
    if (in_bracket(price, 200000, 1000000))
        return 7000 + (price - 200000) * 0.02;
    if (in_bracket(price, 1000000, 2000000))
        return 23000 + (price - 1000000) * 0.01;
    const double fee = 33000 + (price - 2000000) * 0.005;
    return fee > 200000 ? 200000 : fee;
}

} // namespace

double Calcs::poshlina(double price, CourtKind court) {
    return court == CourtKind::Arbitration ? arbitration_fee(price) : general_fee(price);
}
