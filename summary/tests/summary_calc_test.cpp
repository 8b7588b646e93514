#include "summary/summary_calc.h"

#include "calendar/calcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y)
{
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

constexpr CalcDate kNoEndDate{};

struct Entry {
    CalcDate date;
    double amount;
    double rate = 10.0;
    int denom = 365;
};

struct SummaryCase {
    const char* name;
    std::vector<Entry> records; // in list order
    double nds_percent;
    int cond;
    CalcDate end_date;
    std::vector<double> running_debt;
    std::vector<double> period_interest;
    double total_interest;
    double total_debt;
    const char* shown; // debt with interest as the pane shows it
    bool may_save;
};

std::string shown(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Exact to the bit: the interest is days x principal x rate / denominator x 0.01 in that order,
// the VAT part amount / (rate + 100) x rate.
TEST(SummaryComputation, PeriodsInterestAndTotals)
{
    const SummaryCase cases[] = {
        {"a payment after three months", {{date(1, 1, 2009), 1000}, {date(1, 4, 2009), -400}}, 0.0, 0,
         date(1, 7, 2009), {1000, 600}, {24.65753424657534, 14.958904109589042}, 39.61643835616438, 600,
         "639.62", true},
        {"VAT included is taken out of the principal", {{date(1, 1, 2009), 1180}}, 18.0, 0, date(1, 4, 2009),
         {1180}, {24.65753424657534}, 24.65753424657534, 1180, "1204.66", true},
        {"no end date: the last period is empty", {{date(1, 1, 2009), 1000}}, 0.0, 0, kNoEndDate, {1000}, {0.0},
         0.0, 1000, "1000.00", false},
        {"no records", {}, 18.0, 0, kNoEndDate, {}, {}, 0.0, 0.0, "0.00", true},
        {"two records of one day: the first bears nothing, both bear after",
         {{date(1, 1, 2009), 500}, {date(1, 1, 2009), 500}}, 0.0, 0, date(1, 4, 2009), {500, 1000},
         {0.0, 24.65753424657534}, 24.65753424657534, 1000, "1024.66", true},
        {"end date before the last record", {{date(1, 1, 2009), 1000}}, 0.0, 0, date(31, 12, 2008), {1000},
         {0.0}, 0.0, 1000, "1000.00", false},
        {"end date on the last record", {{date(1, 1, 2009), 1000}}, 0.0, 0, date(1, 1, 2009), {1000}, {0.0},
         0.0, 1000, "1000.00", true},
        {"overpayment bears negative interest", {{date(1, 1, 2009), 100}, {date(1, 2, 2009), -300}}, 0.0, 0,
         date(1, 3, 2009), {100, -200}, {0.8493150684931507, -1.5342465753424657}, 0.8493150684931507 + -1.5342465753424657,
         -200, "-200.68", true},
        {"a payment with VAT included takes its net part off the principal",
         {{date(1, 1, 2009), 1180}, {date(1, 2, 2009), -118}}, 18.0, 0, date(1, 3, 2009), {1180, 1062},
         {8.493150684931507, 6.904109589041097}, 8.493150684931507 + 6.904109589041097, 1062, "1077.40", true},
        {"a monthly rate over 45 days", {{date(1, 1, 2009), 1000, 1.0, 30}}, 0.0, 0, date(15, 2, 2009), {1000},
         {15.0}, 15.0, 1000, "1015.00", true},
        {"a daily rate: 0.1 % a day over ten days", {{date(1, 1, 2009), 10000, 0.1, 1}}, 0.0, 0, date(11, 1, 2009),
         {10000}, {100.0}, 100.0, 10000, "10100.00", true},
        {"a file in reverse date order", {{date(1, 4, 2009), -400}, {date(1, 1, 2009), 1000}}, 0.0, 0,
         date(1, 7, 2009), {-400, 600}, {0.0, 29.753424657534246}, 29.753424657534246, 600, "629.75", true},
        {"360/30 counts February as 30 days", {{date(1, 1, 2009), 1000}}, 0.0, 1, date(1, 3, 2009), {1000},
         {16.43835616438356}, 16.43835616438356, 1000, "1016.44", true},
    };
    const Calcs calcs;
    for (const auto& c : cases) {
        Records list;
        for (const auto& e : c.records) {
            DebtRecord r;
            r.date = e.date;
            r.amount = e.amount;
            r.ymd_percent = e.rate;
            r.denom_days = e.denom;
            list.append(r);
        }
        const SummaryTotals totals =
            compute_summary(list, c.nds_percent, c.cond, true, c.end_date.day != 0, c.end_date, calcs);
        ASSERT_EQ(list.size(), c.records.size()) << c.name;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].running_debt, c.running_debt[i]) << c.name << ", record " << i;
            EXPECT_EQ(list[i].period_interest, c.period_interest[i]) << c.name << ", record " << i;
            EXPECT_EQ(compare_dates(list[i].date, c.records[i].date), 0) << c.name << ": order kept";
            EXPECT_EQ(list[i].amount, c.records[i].amount) << c.name << ": amount untouched";
        }
        EXPECT_EQ(totals.total_interest, c.total_interest) << c.name;
        EXPECT_EQ(totals.total_debt, c.total_debt) << c.name;
        EXPECT_EQ(shown(totals.debt_with_interest()), c.shown) << c.name;
        EXPECT_EQ(end_date_check(list, c.end_date), c.may_save) << c.name;
    }
}

// Each record keeps the day count of the period it opens, for whoever shows the periods.
TEST(SummaryComputation, RecordsKeepTheDaysOfTheirPeriods)
{
    Records list;
    for (const CalcDate d : {date(1, 1, 2009), date(1, 4, 2009), date(1, 4, 2009)}) {
        DebtRecord r;
        r.date = d;
        r.amount = 100;
        list.append(r);
    }
    const Calcs calcs;
    compute_summary(list, 0.0, 0, true, true, date(1, 7, 2009), calcs);
    EXPECT_EQ(list[0].period_days, 90);
    EXPECT_EQ(list[1].period_days, 0);
    EXPECT_EQ(list[2].period_days, 91);
    compute_summary(list, 0.0, 0, true, false, kNoEndDate, calcs);
    EXPECT_EQ(list[2].period_days, 0) << "without an end date the last period is empty";
}

// A whole calculation is computed under its own settings: the VAT rate applies only when VAT is
// included, and a cleared end date empties the last period.
TEST(SummaryComputation, CalculationUsesItsSettingsAndEndDate)
{
    const struct {
        const char* name;
        bool nds_enable;
        CalcDate end_date;
        double total_interest;
    } cases[] = {
        {"VAT included", true, date(1, 4, 2009), 24.65753424657534},
        {"VAT rate set but not included", false, date(1, 4, 2009), 29.095890410958905},
        {"no end date", true, kNoEndDate, 0.0},
    };
    for (const auto& c : cases) {
        ComplexCalc calc;
        calc.settings.nds_enable = c.nds_enable;
        calc.settings.nds_percent = 18.0;
        calc.end_date = c.end_date;
        DebtRecord r;
        r.date = date(1, 1, 2009);
        r.amount = 1180;
        r.ymd_percent = 10;
        calc.records.append(r);
        const SummaryTotals totals = compute_summary(calc, Calcs{});
        EXPECT_EQ(totals.total_interest, c.total_interest) << c.name;
        EXPECT_EQ(totals.total_debt, 1180) << c.name;
    }
}

// The check compares with the last record in list order, not with the latest date.
TEST(SummaryComputation, EndDateCheckLooksAtTheLastRecordOfTheList)
{
    Records list;
    DebtRecord r;
    r.date = date(1, 6, 2009);
    list.append(r);
    r.date = date(1, 1, 2009);
    list.append(r);
    EXPECT_TRUE(end_date_check(list, date(1, 3, 2009)));
    EXPECT_FALSE(end_date_check(list, date(31, 12, 2008)));
}

// A record without a usable denominator (only a hand-edited file carries one) makes its period
// and the total interest not computable; the debt itself still adds up.
TEST(SummaryComputation, ZeroDenominatorIsNotComputable)
{
    Records list;
    DebtRecord r;
    r.date = date(1, 1, 2009);
    r.amount = 1000;
    r.ymd_percent = 10;
    r.denom_days = 0;
    list.append(r);
    const SummaryTotals totals = compute_summary(list, 0.0, 0, true, true, date(1, 4, 2009), Calcs{});
    EXPECT_TRUE(std::isnan(list[0].period_interest));
    EXPECT_TRUE(std::isnan(totals.total_interest));
    EXPECT_EQ(totals.total_debt, 1000);
    EXPECT_EQ(list[0].running_debt, 1000);
}

}  // namespace
