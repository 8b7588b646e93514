#include "summary/complex_calc.h"

#include "platform/base/test_hooks.h"
#include "platform/base/tests/fixed_clock.h"
#include "rates/rate_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CalcSettings, DefaultsFollowTheLoadedVatRates)
{
    const struct {
        const char* name;
        std::vector<double> vat_rates;
        double nds_percent;
    } cases[] = {{"18 and 10", {18, 10}, 18.0}, {"empty list", {}, 18.0}, {"20 first", {20, 18}, 20.0}};
    for (const auto& c : cases) {
        RateTables rates;
        rates.vat_rates = c.vat_rates;
        CalcSettings s;
        s.nds_enable = true;
        s.calc_Saturday = false;
        s.cond = WorkingDays;
        s.reset(rates);
        EXPECT_FALSE(s.nds_enable) << c.name;
        EXPECT_EQ(s.nds_percent, c.nds_percent) << c.name;
        EXPECT_TRUE(s.calc_Saturday) << c.name;
        EXPECT_EQ(s.cond, CalendarDays) << c.name;
    }
}

TEST(CalcSettings, VatIsAppliedOnlyWhenIncluded)
{
    CalcSettings s;
    s.nds_percent = 20.0;
    s.nds_enable = false;
    EXPECT_EQ(s.effective_nds_percent(), 0.0);
    s.nds_enable = true;
    EXPECT_EQ(s.effective_nds_percent(), 20.0);
}

TEST(ComplexCalc, ResetGivesDefaultsTodayAndNoRecords)
{
    fix_clock_at(2012, 2, 29);

    RateTables rates;
    rates.vat_rates = {18, 10};
    ComplexCalc calc;
    calc.records.append(DebtRecord{});
    calc.settings.nds_enable = true;
    calc.end_date = {};
    calc.reset(rates);
    EXPECT_TRUE(calc.records.empty());
    EXPECT_FALSE(calc.settings.nds_enable);
    EXPECT_EQ(calc.settings.nds_percent, 18.0);
    EXPECT_TRUE(calc.has_end_date());
    EXPECT_EQ(compare_dates(calc.end_date, CalcDate{29, 2, 2012}), 0);
    test_hooks::clear_system_time();
}

}  // namespace
