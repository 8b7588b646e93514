#include "calculators/court_fees_2024.h"

#include <array>
#include <span>

namespace {

// A band holds the prices above its lower bound up to the next band's lower bound; the last band
// holds every price above its own, a price that is not a number included.
struct Band {
    double lower;
    double fixed;
    double rate;
};

struct FirstInstanceScale {
    double minimum;             // the fee of every price up to the first band's lower bound
    std::span<const Band> bands;
    double maximum;
    double court_order_minimum; // none for the general courts: half their minimum is 2000
};

constexpr std::array kGeneralBands = {
    Band{100000, 4000, 0.03},      Band{300000, 10000, 0.025},    Band{500000, 15000, 0.02},
    Band{1000000, 25000, 0.01},    Band{3000000, 45000, 0.007},   Band{8000000, 80000, 0.0035},
    Band{24000000, 136000, 0.003}, Band{50000000, 214000, 0.002}, Band{100000000, 314000, 0.0015},
};

constexpr std::array kArbitrationBands = {
    Band{100000, 10000, 0.05},
    Band{1000000, 55000, 0.03},
    Band{10000000, 325000, 0.01},
    Band{50000000, 725000, 0.005},
};

const FirstInstanceScale& scale_of(CourtKind court) {
    static const FirstInstanceScale general{4000, kGeneralBands, 900000, 0};
    static const FirstInstanceScale arbitration{10000, kArbitrationBands, 10000000, 8000};
    return court == CourtKind::Arbitration ? arbitration : general;
}

// The band that holds the price; the first band's lower bound has been passed already.
const Band& band_of(double price, std::span<const Band> bands) {
    for (std::size_t i = 0; i + 1 < bands.size(); ++i)
        if (price <= bands[i + 1].lower)
            return bands[i];
    return bands.back();
}

// By court kind, then payer kind, in the order of their values.
const ComplaintFees kComplaintFees[2][2] = {
    {{3000, 5000, 7000}, {15000, 20000, 25000}},    // general courts: individual, corporate
    {{10000, 20000, 30000}, {30000, 50000, 80000}}, // arbitration courts: individual, corporate
};

CourtFees2024 court_fees(double price, CourtKind court, PayerKind payer) {
    return {first_instance_fee_2024(price, court), complaint_fees_2024(court, payer), court_order_fee_2024(price, court)};
}

} // namespace

double first_instance_fee_2024(double price, CourtKind court) {
    const FirstInstanceScale& scale = scale_of(court);
    if (price <= scale.bands.front().lower)
        return scale.minimum;
    const Band& band = band_of(price, scale.bands);
    const double fee = band.fixed + (price - band.lower) * band.rate;
    return fee > scale.maximum ? scale.maximum : fee;
}

double court_order_fee_2024(double price, CourtKind court) {
    const double half = first_instance_fee_2024(price, court) / 2;
    const double minimum = scale_of(court).court_order_minimum;
    return half < minimum ? minimum : half;
}

ComplaintFees complaint_fees_2024(CourtKind court, PayerKind payer) {
    return kComplaintFees[static_cast<int>(court)][static_cast<int>(payer)];
}

StateTax2024Figures state_tax_figures_2024(double price, PayerKind payer) {
    return {court_fees(price, CourtKind::Arbitration, payer), court_fees(price, CourtKind::General, payer)};
}
