// The summary pane's model: each row what the user did to the calculation, and what the pane then
// shows and tells.
#include "panes/summary_pane.h"

#include "calendar/calcs.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The casts are needed because braces do not let an int variable narrow to a smaller type.
CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// A negative amount makes the record a payment: the tests pass -500 for 500 paid.
DebtRecord debt(const CalcDate& on, double amount, double yearly_rate) {
    DebtRecord r;
    r.date = on;
    r.amount = amount;
    r.ymd_percent = yearly_rate;
    return r;
}

// The fixture and the pane share one calculation, so the tests can read calc_ to see what a call
// on the pane did. calc_ must stay declared before pane_, which is built from it. The constructor
// sets the end date before the first compute, so each test starts with no records and an end on
// 31.12.2010.
class SummaryPaneTest : public testing::Test {
protected:
    SummaryPaneTest() {
        calc_.end_date = date(31, 12, 2010);
        pane_.compute(calcs_);
    }

    const Calcs calcs_;
    ComplexCalc calc_;
    SummaryPane pane_{calc_};
};

// 1000 at 10 % from 1.1.2010 to 2.7.2010 (182 days) is 49.86; the 500 left to 31.12.2010 (182
// days) bear 24.93, to 31.12.2011 (547 days) 74.93.
TEST_F(SummaryPaneTest, EachChangeShowsItsTotalAndRows) {
    struct Step {
        const char* what;
        void (*act)(SummaryPane&, const Calcs&);
        const wchar_t* total;
        int selected;
        SummaryTell told;
    };
    // Static, so that the lambdas can write it without a capture; with a capture they would not
    // convert to the plain function pointer in act.
    static SummaryTell told;
    // The steps run on one pane and build on each other, so their order matters. After the payment
    // the total is 1000 - 500 + 49.86 + 24.93 = 574.79; after the deletion, with the later end
    // date, it is 500 + 49.86 + 74.93 = 624.79.
    const Step steps[] = {
        {"an empty calculation", [](SummaryPane&, const Calcs&) { told = SummaryTell::Nothing; }, L"0.00", -1,
         SummaryTell::Nothing},
        {"a debt of 1000 at 10 % from 1.1.2010",
         [](SummaryPane& p, const Calcs& c) { told = p.add_record(debt(date(1, 1, 2010), 1000, 10), c); }, L"1,099.73",
         0, SummaryTell::Nothing},
        {"a payment of 500 on 2.7.2010 goes behind it",
         [](SummaryPane& p, const Calcs& c) { told = p.add_record(debt(date(2, 7, 2010), -500, 10), c); }, L"574.79",
         1, SummaryTell::Nothing},
        {"no end date: the last period has no days",
         [](SummaryPane& p, const Calcs& c) { told = p.pick_end_date(std::nullopt, c); }, L"549.86", 1,
         SummaryTell::Nothing},
        {"an end date picked again",
         [](SummaryPane& p, const Calcs& c) { told = p.pick_end_date(date(31, 12, 2010), c); }, L"574.79", 1,
         SummaryTell::Nothing},
        {"a debt too large for its interest",
         [](SummaryPane& p, const Calcs& c) { told = p.add_record(debt(date(1, 8, 2010), 1e308, 1e300), c); },
         L"\u2014", 2, SummaryTell::TooLargeToCompute},
        {"a later end date tells nothing more",
         [](SummaryPane& p, const Calcs& c) { told = p.pick_end_date(date(31, 12, 2011), c); }, L"\u2014", 2,
         SummaryTell::Nothing},
        {"the selected record deleted", [](SummaryPane& p, const Calcs& c) { p.delete_selected(c); }, L"624.79", -1,
         SummaryTell::Nothing},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared each time, because the deleting step does not write it and would otherwise show
        // what an earlier step told.
        told = SummaryTell::Nothing;
        step.act(pane_, calcs_);
        EXPECT_EQ(pane_.total_text(), step.total);
        EXPECT_EQ(pane_.selected(), step.selected);
        EXPECT_EQ(told, step.told);
    }
    std::wstring cell;
    // Row 1 is the payment: the deletion took row 2 and left the two before it.
    EXPECT_STREQ(summary_cell_text(calc_.records[1], SummaryColumn::Amount, cell), L"-500.00");
    EXPECT_STREQ(summary_cell_text(calc_.records[1], SummaryColumn::Interest, cell), L"74.93");
    EXPECT_STREQ(summary_cell_text(calc_.records[0], SummaryColumn::Debt, cell), L"1,000.00");
    // The money of the list and the total is grouped as the running language writes it.
    set_current_language(1);
    EXPECT_STREQ(summary_cell_text(calc_.records[0], SummaryColumn::Debt, cell), L"1\u00A0000,00");
    EXPECT_STREQ(summary_cell_text(calc_.records[1], SummaryColumn::Amount, cell), L"-500,00");
    // The language is not part of the fixture, so it has to go back for the tests that follow. A
    // failed EXPECT does not leave the test, so this line is still reached.
    set_current_language(0);
}

TEST_F(SummaryPaneTest, TheSelectionFollowsTheListAndTheEditor) {
    pane_.add_record(debt(date(1, 1, 2010), 1000, 10), calcs_);
    pane_.add_record(debt(date(1, 3, 2010), 200, 10), calcs_);
    struct Change {
        int item;
        bool now_selected;
        int selected;
        bool editable;
    };
    // Row 0 to row 1: row 0 loses its state first, then row 1 gains it.
    const Change changes[] = {{0, false, -1, false}, {1, true, 1, true}, {1, false, -1, false}, {5, true, 5, false}};
    // Index 5 lies outside the two records: it is taken as the selection, yet gives no record to
    // edit.
    for (const Change& c : changes) {
        pane_.item_changed(c.item, c.now_selected);
        EXPECT_EQ(pane_.selected(), c.selected) << c.item;
        EXPECT_EQ(pane_.record_to_edit().has_value(), c.editable) << c.item;
    }
    EXPECT_TRUE(pane_.can_delete());
    EXPECT_FALSE(pane_.delete_selected(calcs_)) << "an index outside the list deletes nothing";
    pane_.select(1);
    DebtRecord edited = *pane_.record_to_edit();
    // This is before the other record's 1.1.2010, so the record from row 1 must come out in row 0
    // with the selection still on it.
    edited.date = date(1, 12, 2009);
    pane_.replace_record(edited, calcs_);
    EXPECT_EQ(pane_.selected(), 0) << "an edited date moves the record to its place";
}

TEST_F(SummaryPaneTest, TheEndDateStandsInThePickerAndIsChecked) {
    const CalcDate today = date(3, 1, 2027);
    // The picker falls back on today when no end date is set; here one is set and wins.
    EXPECT_EQ(compare_dates(pane_.picker_date(today), date(31, 12, 2010)), 0);
    pane_.add_record(debt(date(1, 6, 2011), 100, 10), calcs_);
    EXPECT_FALSE(pane_.end_date_ready()) << "the end date lies before the last record";
    pane_.pick_end_date(std::nullopt, calcs_);
    EXPECT_EQ(compare_dates(pane_.picker_date(today), today), 0);
    // Day 0 stands for no end date.
    EXPECT_EQ(calc_.end_date.day, 0);
}

}  // namespace
