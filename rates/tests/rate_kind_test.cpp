// Each rate kind's denominator, as a pick sets it and as a calculation keeps it.
#include "rates/rate_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(RateKind, EachKindStartsWithItsDenominator) {
    EXPECT_EQ(default_denominator(RateKind::PerYear), 365);
    EXPECT_EQ(default_denominator(RateKind::PerMonth), 30);
    EXPECT_EQ(default_denominator(RateKind::PerDay), 1);
    EXPECT_EQ(rate_kind_of(0), RateKind::PerYear);
    EXPECT_EQ(rate_kind_of(1), RateKind::PerMonth);
    for (int code : {2, 3, -1, 77}) EXPECT_EQ(rate_kind_of(code), RateKind::PerDay) << code;
}

TEST(RateKind, DenominatorsAreKeptInTheirKindsRange) {
    struct Case {
        int kind;
        int denom;
        int kept;
    };
    const Case cases[] = {
        {0, 359, 360}, {0, 360, 360}, {0, 365, 365}, {0, 366, 366}, {0, 0, 360}, {0, -5, 360},
        {1, 31, 31},   {1, 2, 2},     {1, 32, 30},   {1, 1, 30},    {1, 28, 28},
        {2, 365, 1},   {2, 0, 1},     {7, 365, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(normalised_denominator(c.kind, c.denom), c.kept) << c.kind << " " << c.denom;
}

}  // namespace
