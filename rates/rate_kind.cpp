#include "rates/rate_kind.h"

std::int32_t default_denominator(RateKind kind) {
    switch (kind) {
    case RateKind::PerYear: return 365;
    case RateKind::PerMonth: return 30;
    case RateKind::PerDay: break;
    }
    return 1;
}

std::int32_t normalised_denominator(std::int32_t id_percent, std::int32_t denom_days) {
    switch (id_percent) {
    case 0: return denom_days < 360 ? 360 : denom_days;
    case 1: return (denom_days > 31 || denom_days < 2) ? 30 : denom_days;
    default: return 1;
    }
}
