#include "calculators/court_fees_2024.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct FeeCase {
    double price;
    double fee; // worked out by hand from the published scale
};

// Every band's bounds, a price just above each bound, a price inside some bands, the minimum for
// nothing and for a negative price, and the maximum from where it is reached on.
TEST(CourtFees2024, GeneralCourtsFirstInstance) {
    const FeeCase cases[] = {
        {-1000, 4000},
        {0, 4000},
        {100000, 4000},
        {100000.01, 4000.0003},
        {100001, 4000.03},
        {150000, 5500},
        {300000, 10000},
        {300000.01, 10000.00025},
        {300001, 10000.025},
        {500000, 15000},
        {500001, 15000.02},
        {750000, 20000},
        {1000000, 25000},
        {1000001, 25000.01},
        {3000000, 45000},
        {3000001, 45000.007},
        {5000000, 59000},
        {8000000, 80000},
        {8000001, 80000.0035},
        {24000000, 136000},
        {24000001, 136000.003},
        {50000000, 214000},
        {50000001, 214000.002},
        {100000000, 314000},
        {100000001, 314000.0015},
        {490666666, 899999.999},
        {490666667, 900000},
        {1e12, 900000},
        {kInfinity, 900000},
    };
    for (const FeeCase& c : cases)
        EXPECT_NEAR(first_instance_fee_2024(c.price, CourtKind::General), c.fee, 1e-6) << c.price;
}

TEST(CourtFees2024, ArbitrationCourtsFirstInstance) {
    const FeeCase cases[] = {
        {-1, 10000},
        {0, 10000},
        {100000, 10000},
        {100000.01, 10000.0005},
        {100001, 10000.05},
        {500000, 30000},
        {1000000, 55000},
        {1000001, 55000.03},
        {5000000, 175000},
        {10000000, 325000},
        {10000001, 325000.01},
        {20000000, 425000},
        {50000000, 725000},
        {50000001, 725000.005},
        {1904999999, 9999999.995},
        {1905000000, 10000000},
        {1905000001, 10000000},
        {1e12, 10000000},
        {kInfinity, 10000000},
    };
    for (const FeeCase& c : cases)
        EXPECT_NEAR(first_instance_fee_2024(c.price, CourtKind::Arbitration), c.fee, 1e-6) << c.price;
}

// A band's fee is the fixed part plus the rate times the part over the lower bound, in that
// order of operations, so the figures agree to the last bit with a hand calculation.
TEST(CourtFees2024, BandIsFixedPartPlusRateTimesThePartOverTheLowerBound) {
    EXPECT_EQ(first_instance_fee_2024(123456.78, CourtKind::General), 4000 + (123456.78 - 100000) * 0.03);
    EXPECT_EQ(first_instance_fee_2024(4567890.12, CourtKind::General), 45000 + (4567890.12 - 3000000) * 0.007);
    EXPECT_EQ(first_instance_fee_2024(123456.78, CourtKind::Arbitration), 10000 + (123456.78 - 100000) * 0.05);
    EXPECT_EQ(first_instance_fee_2024(34567890.12, CourtKind::Arbitration),
              325000 + (34567890.12 - 10000000) * 0.01);
}

TEST(CourtFees2024, PriceThatIsNotANumberFallsToTheTopBand) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const CourtKind court : {CourtKind::General, CourtKind::Arbitration}) {
        EXPECT_TRUE(std::isnan(first_instance_fee_2024(nan, court)));
        EXPECT_TRUE(std::isnan(court_order_fee_2024(nan, court)));
        EXPECT_EQ(first_instance_fee_2024(-kInfinity, court), court == CourtKind::General ? 4000 : 10000);
    }
}

// Half the claim's fee; in an arbitration court never less than 8000, which the half of the
// fee passes from a price of 220000 on.
TEST(CourtFees2024, CourtOrderIsHalfTheClaimFee) {
    struct Case {
        CourtKind court;
        double price;
        double fee;
    };
    const Case cases[] = {
        {CourtKind::General, -5, 2000},
        {CourtKind::General, 0, 2000},
        {CourtKind::General, 100000, 2000},
        {CourtKind::General, 100001, 2000.015},
        {CourtKind::General, 1000000, 12500},
        {CourtKind::General, 1e12, 450000},
        {CourtKind::Arbitration, -5, 8000},
        {CourtKind::Arbitration, 0, 8000},
        {CourtKind::Arbitration, 100001, 8000},
        {CourtKind::Arbitration, 219999, 8000},
        {CourtKind::Arbitration, 220000, 8000},
        {CourtKind::Arbitration, 220001, 8000.025},
        {CourtKind::Arbitration, 1000000, 27500},
        {CourtKind::Arbitration, 1e12, 5000000},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(court_order_fee_2024(c.price, c.court), c.fee, 1e-6)
            << (c.court == CourtKind::General ? "general " : "arbitration ") << c.price;
}

TEST(CourtFees2024, ComplaintsByCourtAndPayer) {
    struct Case {
        CourtKind court;
        PayerKind payer;
        double appeal, cassation, supreme_court;
    };
    const Case cases[] = {
        {CourtKind::General, PayerKind::Individual, 3000, 5000, 7000},
        {CourtKind::General, PayerKind::Corporate, 15000, 20000, 25000},
        {CourtKind::Arbitration, PayerKind::Individual, 10000, 20000, 30000},
        {CourtKind::Arbitration, PayerKind::Corporate, 30000, 50000, 80000},
    };
    for (const Case& c : cases) {
        const ComplaintFees fees = complaint_fees_2024(c.court, c.payer);
        EXPECT_EQ(fees.appeal, c.appeal);
        EXPECT_EQ(fees.cassation, c.cassation);
        EXPECT_EQ(fees.supreme_court, c.supreme_court);
    }
}

// The figures of one claim gather every fee of both courts for the payer chosen.
TEST(CourtFees2024, FiguresOfOneClaim) {
    const StateTax2024Figures corporate = state_tax_figures_2024(1000000, PayerKind::Corporate);
    EXPECT_EQ(corporate.arbitration.first_instance, 55000);
    EXPECT_EQ(corporate.arbitration.complaints.appeal, 30000);
    EXPECT_EQ(corporate.arbitration.complaints.cassation, 50000);
    EXPECT_EQ(corporate.arbitration.complaints.supreme_court, 80000);
    EXPECT_EQ(corporate.arbitration.court_order, 27500);
    EXPECT_EQ(corporate.general.first_instance, 25000);
    EXPECT_EQ(corporate.general.complaints.appeal, 15000);
    EXPECT_EQ(corporate.general.complaints.cassation, 20000);
    EXPECT_EQ(corporate.general.complaints.supreme_court, 25000);
    EXPECT_EQ(corporate.general.court_order, 12500);

    // The payer changes the complaints only.
    const StateTax2024Figures individual = state_tax_figures_2024(1000000, PayerKind::Individual);
    EXPECT_EQ(individual.arbitration.first_instance, 55000);
    EXPECT_EQ(individual.arbitration.court_order, 27500);
    EXPECT_EQ(individual.arbitration.complaints.appeal, 10000);
    EXPECT_EQ(individual.general.first_instance, 25000);
    EXPECT_EQ(individual.general.court_order, 12500);
    EXPECT_EQ(individual.general.complaints.appeal, 3000);
}

} // namespace
