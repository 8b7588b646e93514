#include "rates/rate_share.h"

#include <gtest/gtest.h>

namespace {

// A share of one over whole days keeps the rate and the days; any other share is the daily rate.
TEST(RateShare, AShareOfOneOverWholeDaysKeepsTheRateAndTheDays) {
    struct Case {
        double percent;
        double share;
        InterestRate expected;
    };
    const Case cases[] = {
        {13.0, 1.0 / 300.0, {2, 13.0, 300}},
        {7.75, 1.0 / 150.0, {2, 7.75, 150}},
        {16.0, 2.0 / 300.0, {2, 16.0, 150}},
        {8.5, 0.002, {2, 8.5, 500}},
        {13.0, 1.0, {2, 13.0, 1}},
        {13.0, 1.0 / 182.5, {2, 13.0 / 182.5, 1}},
        {13.0, 0.003, {2, 13.0 * 0.003, 1}},
    };
    for (const Case& c : cases) {
        const InterestRate rate = daily_share_of(c.percent, c.share);
        EXPECT_EQ(rate.id_percent, c.expected.id_percent) << c.percent << " " << c.share;
        EXPECT_EQ(rate.ymd_percent, c.expected.ymd_percent) << c.percent << " " << c.share;
        EXPECT_EQ(rate.denom_days, c.expected.denom_days) << c.percent << " " << c.share;
    }
}

}  // namespace
