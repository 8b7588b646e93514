#include "calculators/state_tax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2lf", v);
    return buf;
}

// The figures of the pane, as shown, for a claim price.
TEST(StateTax, FiguresOfThePane) {
    struct Case {
        double price;
        const char* arbitration_first;
        const char* misprint; // nullptr: the note is hidden
        const char* general_first;
    };
    const Case cases[] = {
        {0, "2000.00", nullptr, "400.00"},
        {20000, "2000.00", nullptr, "800.00"},
        {50000, "2000.00", nullptr, "1700.00"},
        {100000, "4000.00", nullptr, "3200.00"},
        {200000, "7000.00", nullptr, "5200.00"},
        {200000.01, "9000.00", "7000.00", "5200.00"},
        {500000, "15000.00", "13000.00", "8200.00"},
        {1000000, "25000.00", "23000.00", "13200.00"},
        {1000000.01, "23000.00", nullptr, "13200.00"},
        {3000000, "38000.00", nullptr, "23200.00"},
        {100000000, "200000.00", nullptr, "60000.00"},
        {-500, "2000.00", nullptr, "400.00"},
    };
    for (const Case& c : cases) {
        for (const PayerKind payer : {PayerKind::Corporate, PayerKind::Individual}) {
            const StateTaxFigures f = state_tax_figures(c.price, payer);
            EXPECT_EQ(money(f.arbitration_first_instance), c.arbitration_first) << c.price;
            EXPECT_EQ(f.misprint.has_value(), c.misprint != nullptr) << c.price;
            if (c.misprint && f.misprint) {
                EXPECT_EQ(money(*f.misprint), c.misprint) << c.price;
            }
            EXPECT_EQ(money(f.arbitration_appeal), "2000.00") << c.price;
            EXPECT_EQ(money(f.general_first_instance), c.general_first) << c.price;
            EXPECT_EQ(money(f.general_appeal), payer == PayerKind::Corporate ? "2000.00" : "100.00") << c.price;
        }
    }
}

// Minimum, bracket bounds and maximum of each court's scale, exact.
TEST(StateTax, FirstInstanceScaleBoundsAreExact) {
    struct Case {
        CourtKind court;
        double price, fee;
    };
    const Case cases[] = {
        {CourtKind::General, 10000, 400},          {CourtKind::General, 10000.01, 400.0004},
        {CourtKind::General, 20000.01, 800.0003},  {CourtKind::General, 10360000, 60000},
        {CourtKind::General, 10360001, 60000},     {CourtKind::General, 10359999, 59999.995},
        {CourtKind::Arbitration, 50000, 2000},     {CourtKind::Arbitration, 50000.5, 2000.02},
        {CourtKind::Arbitration, 2000000, 33000},  {CourtKind::Arbitration, 35400000, 200000},
        {CourtKind::Arbitration, 35400001, 200000}, {CourtKind::Arbitration, 35399999, 199999.995},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Calcs::poshlina(c.price, c.court), c.fee, 1e-6) << c.price;
    // Each bracket is base + (price - lower bound) x rate in that order of operations.
    EXPECT_EQ(Calcs::poshlina(123456.78, CourtKind::Arbitration), 4000 + (123456.78 - 100000) * 0.03);
    EXPECT_EQ(Calcs::poshlina(123456.78, CourtKind::General), 3200 + (123456.78 - 100000) * 0.02);
}

TEST(StateTax, PriceThatIsNotANumberFallsToTheLastBracket) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Calcs::poshlina(nan, CourtKind::General)));
    EXPECT_TRUE(std::isnan(Calcs::poshlina(nan, CourtKind::Arbitration)));
    EXPECT_EQ(Calcs::poshlina(std::numeric_limits<double>::infinity(), CourtKind::General), 60000);
    EXPECT_EQ(Calcs::poshlina(-std::numeric_limits<double>::infinity(), CourtKind::Arbitration), 2000);
}

} // namespace
