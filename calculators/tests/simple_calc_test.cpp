#include "calculators/simple_calc.h"

#include "calendar/calcs.h"
#include "platform/base/test_hooks.h"
#include "platform/base/tests/fixed_clock.h"
#include "rates/rate_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y)
{
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

std::string shown(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(SimpleCalc, ResetTakesTheFirstRatesOfTheRatesFile)
{
    fix_clock_at(2010, 12, 31, 12);  // the same day in every time zone within eleven hours of UTC
    const struct {
        const char* name;
        std::vector<double> refinancing, vat;
        double ymd_percent, nds_percent;
    } cases[] = {
        {"both lists empty", {}, {}, 12.0, 15.0},
        {"rates file", {7.75, 8.0}, {18, 10}, 7.75, 18.0},
        {"file that could not be opened", {12.0}, {18.0}, 12.0, 18.0},
    };
    for (const auto& c : cases) {
        RateTables rates;
        rates.refinancing_rates = c.refinancing;
        rates.vat_rates = c.vat;
        SimpleCalc calc;
        calc.set_kind(1);
        calc.amount = 5;
        calc.nds_enable = calc.calc_first_day = true;
        calc.calc_Saturday = calc.enabled_calc_first_day = false;
        calc.cond = 3;
        calc.reset(rates);
        EXPECT_EQ(compare_dates(calc.start_date, date(31, 12, 2010)), 0) << c.name;
        EXPECT_EQ(compare_dates(calc.end_date, date(31, 12, 2010)), 0) << c.name;
        EXPECT_EQ(calc.id_percent, 0) << c.name;
        EXPECT_EQ(calc.ymd_percent, c.ymd_percent) << c.name;
        EXPECT_EQ(calc.denom_days, 365) << c.name;
        EXPECT_EQ(calc.amount, 0.0) << c.name;
        EXPECT_FALSE(calc.nds_enable) << c.name;
        EXPECT_EQ(calc.nds_percent, c.nds_percent) << c.name;
        EXPECT_FALSE(calc.calc_first_day) << c.name;
        EXPECT_TRUE(calc.calc_Saturday) << c.name;
        EXPECT_EQ(calc.cond, 0) << c.name;
        EXPECT_TRUE(calc.enabled_calc_first_day) << c.name;
    }
    test_hooks::clear_system_time();
}

TEST(SimpleCalc, RateKindsAndTheirDenominators)
{
    const struct {
        int kind;
        int denom_given, denom_computed; // set_kind gives 365 / 30 / 1; compute bounds any value
        int set_kind_denom;
    } cases[] = {
        {0, 359, 360, 365}, {0, 360, 360, 365}, {0, 365, 365, 365}, {0, 366, 366, 365}, {0, 0, 360, 365},
        {1, 31, 31, 30},    {1, 2, 2, 30},      {1, 32, 30, 30},    {1, 1, 30, 30},     {1, -3, 30, 30},
        {2, 365, 1, 1},     {2, 0, 1, 1},       {7, 365, 1, 1},
    };
    const Calcs calcs;
    for (const auto& c : cases) {
        SimpleCalc calc;
        calc.set_kind(c.kind);
        EXPECT_EQ(calc.id_percent, c.kind);
        EXPECT_EQ(calc.denom_days, c.set_kind_denom) << "kind " << c.kind;
        calc.start_date = calc.end_date = date(1, 1, 2009);
        calc.denom_days = c.denom_given;
        calc.compute(calcs);
        EXPECT_EQ(calc.denom_days, c.denom_computed) << "kind " << c.kind << ", denominator " << c.denom_given;
        // Reversed dates compute nothing, but the denominator is still brought in range.
        calc.start_date = date(2, 1, 2009);
        calc.denom_days = c.denom_given;
        EXPECT_EQ(calc.compute(calcs).status, SimpleCalcStatus::DatesReversed);
        EXPECT_EQ(calc.denom_days, c.denom_computed) << "kind " << c.kind << ", denominator " << c.denom_given;
    }
}

TEST(SimpleCalc, InterestOnePeriod)
{
    const struct {
        const char* name;
        CalcDate start, end;
        bool nds_enable, calc_first_day;
        SimpleCalcStatus status;
        int days;
        double vat;
        double interest;
        const char* interest_shown;
        const char* total_shown;
    } cases[] = {
        {"VAT 18 % left out of the base", date(1, 1, 2009), date(31, 1, 2009), true, false,
         SimpleCalcStatus::Success, 30, 152.54237288135593, 8.358486185279776, "8.36", "1008.36"},
        {"no VAT", date(1, 1, 2009), date(31, 1, 2009), false, false, SimpleCalcStatus::Success, 30,
         0.0, 9.863013698630137, "9.86", "1009.86"},
        {"one date", date(1, 1, 2009), date(1, 1, 2009), false, false, SimpleCalcStatus::Success, 0, 0.0, 0.0, "0.00",
         "1000.00"},
        {"one date, first day counted", date(1, 1, 2009), date(1, 1, 2009), false, true,
         SimpleCalcStatus::Success, 1, 0.0, 0.32876712328767127, "0.33", "1000.33"},
        {"origin a day after pay-off", date(2, 1, 2009), date(1, 1, 2009), false, false,
         SimpleCalcStatus::DatesReversed, 0, 0.0, 0.0, "0.00", "0.00"},
    };
    const Calcs calcs;
    for (const auto& c : cases) {
        SimpleCalc calc;
        calc.start_date = c.start;
        calc.end_date = c.end;
        calc.amount = 1000;
        calc.ymd_percent = 12;
        calc.denom_days = 365;
        calc.nds_percent = 18;
        calc.nds_enable = c.nds_enable;
        calc.calc_first_day = c.calc_first_day;
        const SimpleCalcResult r = calc.compute(calcs);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.days, c.days) << c.name;
        EXPECT_EQ(r.vat, c.vat) << c.name;
        EXPECT_EQ(r.interest, c.interest) << c.name;
        EXPECT_EQ(shown(r.interest), c.interest_shown) << c.name;
        EXPECT_EQ(shown(r.total), c.total_shown) << c.name;
    }
}

}  // namespace
