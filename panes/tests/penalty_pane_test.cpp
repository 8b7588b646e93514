/*
 * Drives the penalty pane's model through adding, editing and deleting entries and changing the
 * rule set, then compares the list cells, the totals line and a debt's worked stretch with figures
 * that can be checked by hand. The fixture owns the calculation, the rules and the calendar, and
 * the pane works on that same calculation, so a test can also change it from outside and call
 * compute() to see the effect. The pane's own editing calls leave the figures up to date without
 * that call. The texts are compared in one language, so the language has to be set before they are
 * read. A separate test covers the static readers of typed fields, which need no pane.
 */
#include "panes/penalty_pane.h"

#include "calendar/calcs.h"
#include "penalty/penalty_calendar.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

namespace {

// The casts are needed because braces do not allow an int variable to narrow to a 16-bit field.
CalcDate date(int d, int m, int y) { return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)}; }

// A pane over a flat rule of 0.1 % a day and a second set, with weekends the only days off.
class PenaltyPaneTest : public ::testing::Test {
protected:
    // The pane member is already built when this body runs, so it has to pick up the rule set and
    // the end date from calc later, when it computes.
    PenaltyPaneTest() {
        set_current_language(0);
        calc.rules = "flat";
        calc.end_date = date(31, 3, 2025);
    }
    Calcs calcs;
    // A single key rate, 20 % from 1.1.2020, covers all the dates used here. Only the [key] set
    // draws on it.
    PenaltyCalendar calendar{calcs, {{CalcDate{1, 1, 2020}, 20.0}}};
    PenaltyRules rules = parse_penalty_rules("[flat]\ntitle=Flat\nperiod=..\nrate=percent 0.1\nper=day\ntier=1.. 1\n"
                                             "[key]\ntitle=Key\nperiod=..\nrate=key each_day\nper=year\ntier=1.. 1\n");
    PenaltyCalculation calc;
    // Members are built in the order they are declared, so calc, rules and calendar must stay
    // above the pane that is given them.
    PenaltyPane pane{calc, rules, calendar};
};

// The steps build on one another in a single pane, so reordering or removing one changes the
// figures of those after it.
TEST_F(PenaltyPaneTest, WhatTheListAndTotalsShow) {
    struct Step {
        const char* name;
        void (*act)(PenaltyPane&);
        std::vector<std::vector<std::wstring>> rows;  // date, entry, amount, penalty
        std::wstring totals;
    };
    // The due day itself is not counted: 11.3 to 31.3 is 21 days, and 1000 x 0.1 % x 21 = 21.00.
    // With 500 paid on 20.3, the full debt runs for 10 days (10.00) and the remaining 500 for 11
    // days (5.50), 15.50 in all. So the day of payment still counts on the old sum. Amounts go in
    // as kopecks, 100000 for 1,000.00, and a payment shows with a minus and no penalty of its own.
    const Step steps[] = {
        {"a debt due on Monday 10.3.2025", [](PenaltyPane& p) { p.add_entry({PenaltyEntry::Kind::Debt, date(10, 3, 2025), 100000, L"bill 1"}); },
         {{L"10.03.2025", L"bill 1", L"1,000.00", L"21.00"}}, L"Penalty 21.00  Debt left 1,000.00"},
        {"a payment dated before it goes first in the list",
         [](PenaltyPane& p) { p.add_entry({PenaltyEntry::Kind::Payment, date(20, 3, 2025), 50000, L""}); },
         {{L"10.03.2025", L"bill 1", L"1,000.00", L"15.50"}, {L"20.03.2025", L"Payment", L"-500.00", L""}},
         L"Penalty 15.50  Debt left 500.00"},
        // 20 % a year: 1000 x 10 days / 365 = 5.48, then 500 x 11 days / 365 = 3.01.
        {"the key rate set instead", [](PenaltyPane& p) { p.choose_rules(1); },
         {{L"10.03.2025", L"bill 1", L"1,000.00", L"8.49"}, {L"20.03.2025", L"Payment", L"-500.00", L""}},
         L"Penalty 8.49  Debt left 500.00"},
        {"the payment deleted", [](PenaltyPane& p) { p.select(1); p.delete_selected(); },
         {{L"10.03.2025", L"bill 1", L"1,000.00", L"11.51"}}, L"Penalty 11.51  Debt left 1,000.00"},
    };
    for (const Step& step : steps) {
        step.act(pane);
        std::vector<std::vector<std::wstring>> rows;
        for (std::size_t r = 0; r < pane.rows(); ++r)
            rows.push_back({pane.cell(r, PenaltyColumn::Date), pane.cell(r, PenaltyColumn::Entry), pane.cell(r, PenaltyColumn::Amount),
                            pane.cell(r, PenaltyColumn::Penalty)});
        EXPECT_EQ(rows, step.rows) << step.name;
        EXPECT_EQ(pane.totals_text(), step.totals) << step.name;
    }
    // The line after this reads through the pointer, so a missing debt has to stop the test here.
    ASSERT_NE(pane.debt_of_row(0), nullptr);
    // With the payment gone the debt is one stretch again: 1000 x 21 x 20 % / 365 = 11.51. The
    // spaces around the equals sign are non-breaking ones and must match exactly.
    EXPECT_EQ(PenaltyPane::stretch_line(pane.debt_of_row(0)->stretches[0]), L"11.03.2025 – 31.03.2025: 1,000.00 × 21 × 20% / 365\u00A0=\u00A011.51");
}

TEST_F(PenaltyPaneTest, AnEditMovesTheEntryToItsDateAndAMissingSetIsSaid) {
    pane.add_entry({PenaltyEntry::Kind::Debt, date(10, 3, 2025), 100000, L""});
    pane.add_entry({PenaltyEntry::Kind::Debt, date(17, 3, 2025), 100000, L"second"});
    pane.select(1);
    // This is a copy, so changing its date does nothing to the pane until replace_entry. The
    // selection made just before decides both which entry is handed out and which one is replaced.
    PenaltyEntry edited = *pane.entry_to_edit();
    edited.date = date(3, 3, 2025);
    pane.replace_entry(edited);
    EXPECT_EQ(pane.cell(0, PenaltyColumn::Entry), L"second");
    // The edited entry moves from row 1 to row 0 because 3.3 comes before 10.3, and the selection
    // follows the entry instead of staying on the row number.
    EXPECT_EQ(pane.selected(), 0);
    EXPECT_EQ(pane.chosen_rules(), std::optional<std::size_t>(0));
    // A name that matches no set must not fall back to another one: the totals line names the
    // missing set, and chosen_rules() is empty where it was 0.
    calc.rules = "gone";
    pane.compute();
    EXPECT_EQ(pane.totals_text(), L"The rules file has no rule set gone");
    EXPECT_EQ(pane.chosen_rules(), std::nullopt);
}

// What the settings' fields take: a sum above zero, a percent of zero or more, a cap as a percent
// of the debt, an amount or nothing.
TEST(PenaltyPaneFields, TypedTextsAndWhatTheyAskFor) {
    // An empty cap here means the text is refused, while Kind::None means a blank field was
    // accepted as no cap. An amount has no such difference: blank and unreadable both give
    // nothing.
    struct Case {
        const wchar_t* typed;
        std::optional<Kopecks> amount;
        std::optional<PenaltyCap::Kind> cap;
    };
    // 1 000,50 becomes 100050 kopecks. A percent sign makes the text a cap but never an amount,
    // and zero is refused either way. 1e13 reads as a number but is still refused by both.
    const Case cases[] = {
        {L"1 000,50", 100050, PenaltyCap::Kind::Amount}, {L"5000", 500000, PenaltyCap::Kind::Amount},
        {L"10%", std::nullopt, PenaltyCap::Kind::PercentOfDebt}, {L"", std::nullopt, PenaltyCap::Kind::None},
        {L"0", std::nullopt, std::nullopt}, {L"-5", std::nullopt, std::nullopt}, {L"0%", std::nullopt, std::nullopt},
        {L"12abc", std::nullopt, std::nullopt}, {L"1e13", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PenaltyPane::typed_amount(c.typed), c.amount) << c.typed;
        const std::optional<PenaltyCap> cap = PenaltyPane::typed_cap(c.typed);
        EXPECT_EQ(cap ? std::optional<PenaltyCap::Kind>(cap->kind) : std::nullopt, c.cap) << c.typed;
    }
    // Percents are held in ten-thousandths of a percent: 10 is 100000 and 0,1 is 1000.
    EXPECT_EQ(PenaltyPane::typed_cap(L"10%")->percent, 100000);
    EXPECT_EQ(PenaltyPane::typed_percent(L"0,1"), std::optional<PercentE4>(1000));
}

} // namespace
