#include "calendar/calcs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string shown(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

TEST(MoneyFormulas, InterestForDays) {
    struct Case {
        const char* name;
        double principal;
        int days;
        double rate;
        int denom;
        const char* interest;
    };
    const Case cases[] = {
        {"12 % a year, 365-day year", 100000, 30, 12, 365, "986.30"},
        {"12 % a year, 360-day year", 100000, 30, 12, 360, "1000.00"},
        {"12 % a year, 366-day year", 100000, 30, 12, 366, "983.61"},
        {"2 % a month, 30-day month", 50000, 31, 2, 30, "1033.33"},
        {"0.1 % a day", 10000, 10, 0.1, 1, "100.00"},
        {"no days", 100000, 0, 12, 365, "0.00"},
        {"a negative principal", -100000, 30, 12, 360, "-1000.00"},
        {"no days on a debt below zero", -250.5, 0, 13, 365, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown("%.2lf", Calcs::interest_for_days(c.principal, c.days, c.rate, c.denom)), c.interest) << c.name;
}

// days x principal x rate / denom x 0.01, in that order; dividing by 100 at the end, or the
// factors in another order, would differ in the last bit for these.
TEST(MoneyFormulas, InterestIsExactToTheLastBit) {
    EXPECT_EQ(Calcs::interest_for_days(100000, 30, 12, 365), 986.3013698630137);
    EXPECT_EQ(Calcs::interest_for_days(98765.43, 1000, 8.25, 360), 22633.744375000002);
    EXPECT_EQ(Calcs::interest_for_days(12345.67, 17, 7.75, 366), 44.44103886612022);
}

TEST(MoneyFormulas, VatPartOfAnAmount) {
    struct Case {
        double amount, percent;
        const char* vat;
        const char* without_vat;
    };
    const Case cases[] = {
        {1180, 18, "180.00", "1000.00"},
        {100, 18, "15.25", "84.75"},
        {1000, 20, "166.67", "833.33"},
        {-1180, 18, "-180.00", "-1000.00"},
        {1000, 0, "0.00", "1000.00"},
        {-1180, 0, "0.00", "-1180.00"},
    };
    for (const Case& c : cases) {
        const double vat = Calcs::nds_in_sum(c.amount, c.percent);
        EXPECT_EQ(shown("%.2lf", vat), c.vat) << c.amount << " at " << c.percent;
        EXPECT_EQ(shown("%.2lf", c.amount - vat), c.without_vat) << c.amount << " at " << c.percent;
    }
    EXPECT_EQ(Calcs::nds_in_sum(1000, 18), 152.54237288135593);
}

TEST(MoneyFormulas, ConvertPercent) {
    struct Case {
        const char* name;
        int given;
        double year, month, day;
        double expected_year, expected_month, expected_day;
    };
    const Case cases[] = {
        {"12 % a year", 0, 12, -1, -1, 12, 1.0, 0.03287671232876713},
        {"0.05 % a day", 2, -1, -1, 0.05, 18.25, 1.5208333333333333, 0.05},
        // The day comes from the computed year, not from the month.
        {"1 % a month", 1, -1, 1, -1, 12, 1, 12 * 0.0027397260273972603},
        {"an unknown form zeroes all three", 3, 12, 1, 0.03, 0, 0, 0},
        {"a negative form zeroes all three", -1, 12, 1, 0.03, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double year = c.year, month = c.month, day = c.day;
        Calcs::convert_percent(year, month, day, c.given);
        EXPECT_EQ(year, c.expected_year) << c.name;
        EXPECT_EQ(month, c.expected_month) << c.name;
        EXPECT_EQ(day, c.expected_day) << c.name;
    }
    double year = 12, month = 0, day = 0;
    Calcs::convert_percent(year, month, day, 0);
    EXPECT_EQ(shown("%.2lf", month), "1.00");
    EXPECT_EQ(shown("%.3lf", day), "0.033");
    year = 0, month = 0, day = 0.05;
    Calcs::convert_percent(year, month, day, 2);
    EXPECT_EQ(shown("%.2lf", month), "1.52");
}

} // namespace
