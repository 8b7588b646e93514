#include "calculators/state_tax_on_date.h"

#include <gtest/gtest.h>

namespace {

CalcDate d(int day, int month, int year) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

// 8 September 2024 is the last day of the earlier scale; 9 September the first of the new one.
TEST(StateTaxOnDate, FilingDatePicksTheScale) {
    struct Case {
        CalcDate filing;
        bool fees_2024;
    };
    const Case cases[] = {
        {d(1, 1, 2003), false}, {d(31, 12, 2023), false}, {d(31, 8, 2024), false}, {d(8, 9, 2024), false},
        {d(9, 9, 2024), true},  {d(10, 9, 2024), true},   {d(1, 10, 2024), true},  {d(1, 1, 2025), true},
        {d(31, 12, 9999), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(court_fees_2024_apply(c.filing), c.fees_2024) << c.filing.day << "." << c.filing.month << "." << c.filing.year;
        EXPECT_EQ(std::holds_alternative<StateTax2024Figures>(state_tax_on_date(500000, PayerKind::Corporate, c.filing)),
                  c.fees_2024);
    }
}

// Before 9 September 2024 the figures are the earlier scale's, misprint variant included.
TEST(StateTaxOnDate, EarlierDateGivesTheEarlierFiguresUnchanged) {
    for (const PayerKind payer : {PayerKind::Corporate, PayerKind::Individual}) {
        for (const double price : {0.0, 500000.0, 1000000.01, 100000000.0}) {
            const StateTaxOnDate on_date = state_tax_on_date(price, payer, d(8, 9, 2024));
            ASSERT_TRUE(std::holds_alternative<StateTaxFigures>(on_date));
            const StateTaxFigures& got = std::get<StateTaxFigures>(on_date);
            const StateTaxFigures earlier = state_tax_figures(price, payer);
            EXPECT_EQ(got.arbitration_first_instance, earlier.arbitration_first_instance);
            EXPECT_EQ(got.misprint, earlier.misprint);
            EXPECT_EQ(got.arbitration_appeal, earlier.arbitration_appeal);
            EXPECT_EQ(got.general_first_instance, earlier.general_first_instance);
            EXPECT_EQ(got.general_appeal, earlier.general_appeal);
        }
    }
    const StateTaxFigures misprint = std::get<StateTaxFigures>(state_tax_on_date(500000, PayerKind::Corporate, d(1, 3, 2009)));
    EXPECT_EQ(misprint.arbitration_first_instance, 15000);
    EXPECT_EQ(misprint.misprint, 13000);
}

TEST(StateTaxOnDate, NewDateGivesEveryFeeOfTheNewScale) {
    const StateTaxOnDate on_date = state_tax_on_date(500000, PayerKind::Individual, d(9, 9, 2024));
    ASSERT_TRUE(std::holds_alternative<StateTax2024Figures>(on_date));
    const StateTax2024Figures& got = std::get<StateTax2024Figures>(on_date);
    EXPECT_EQ(got.arbitration.first_instance, 30000);
    EXPECT_EQ(got.arbitration.complaints.appeal, 10000);
    EXPECT_EQ(got.arbitration.complaints.cassation, 20000);
    EXPECT_EQ(got.arbitration.court_order, 15000);
    EXPECT_EQ(got.general.first_instance, 15000);
    EXPECT_EQ(got.general.complaints.appeal, 3000);
    EXPECT_EQ(got.general.complaints.cassation, 5000);
    EXPECT_EQ(got.general.court_order, 7500);
}

} // namespace
