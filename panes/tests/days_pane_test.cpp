// The days pane's model: each row what the controls hold, and what the pane counts and enables.
#include "panes/days_pane.h"

#include "calendar/calcs.h"

#include <gtest/gtest.h>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

TEST(DaysPane, TheMethodShownAndTheWeekKindItLeavesOn) {
    struct Case {
        std::int32_t cond;
        std::int32_t shown;
        bool week_kind;
    };
    // 7 and -1 match no method and fall back to calendar days, which also leaves the week kind on.
    // Only the two 360-day methods turn it off.
    const Case cases[] = {
        {CalendarDays, CalendarDays, true},        {American360, American360, false},
        {European360, European360, false},         {DaysOffAndHolidays, DaysOffAndHolidays, true},
        {WorkingDays, WorkingDays, true},          {7, CalendarDays, true},
        {-1, CalendarDays, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_method(c.cond), c.shown) << c.cond;
        EXPECT_EQ(week_kind_applies(shown_method(c.cond)), c.week_kind) << c.cond;
    }
    EXPECT_TRUE(week_kind_applies(std::nullopt)) << "no method checked";
}

TEST(DaysPane, TheControlsAreCountedIntoTheRecord) {
    const Calcs calcs;  // no holidays: only the weekends are days off
    struct Case {
        const char* what;
        DaysChoice choice;
        std::int32_t cond;
        const wchar_t* shown;
    };
    // Each choice lists the method, whether the first day counts, whether the week has five
    // working days, then the start and the end. March 2009 begins on a Sunday and has 5 Sundays
    // and 4 Saturdays: 31 - 9 = 22 working days in a five-day week, 31 - 5 = 26 in a six-day one,
    // and 9 days off.
    const Case cases[] = {
        {"March 2009 in calendar days", {CalendarDays, true, true, date(1, 3, 2009), date(31, 3, 2009)}, CalendarDays,
         L"31"},
        {"without the first day", {CalendarDays, false, true, date(1, 3, 2009), date(31, 3, 2009)}, CalendarDays, L"30"},
        {"working days, five a week", {WorkingDays, true, true, date(1, 3, 2009), date(31, 3, 2009)}, WorkingDays, L"22"},
        {"working days, six a week", {WorkingDays, true, false, date(1, 3, 2009), date(31, 3, 2009)}, WorkingDays, L"26"},
        {"no method checked keeps the record's", {std::nullopt, true, true, date(1, 3, 2009), date(31, 3, 2009)},
         DaysOffAndHolidays, L"9"},
        {"the start after the end", {CalendarDays, false, true, date(5, 3, 2009), date(1, 3, 2009)}, CalendarDays, L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DaysCalc calc;
        // Starts from a method that no case chooses explicitly, so the case with none checked
        // shows that the record's method survives, and the others show that theirs was written.
        calc.cond = DaysOffAndHolidays;
        DaysPane pane(calc);
        EXPECT_EQ(pane.calculate(c.choice, calcs), c.shown);
        EXPECT_EQ(calc.cond, c.cond);
        EXPECT_EQ(pane.result_text(), c.shown);
    }
}

TEST(DaysPane, OnlyAChangeOfTheInputsChangesTheCalculation) {
    DaysCalc calc;
    calc.start_date = calc.end_date = date(1, 3, 2009);
    DaysPane pane(calc);
    const DaysChoice as_filled{CalendarDays, true, true, date(1, 3, 2009), date(1, 3, 2009)};
    // Sets the state that the first user_changed is compared with. The calls below depend on their
    // order, since a reported change becomes the state for the next comparison.
    pane.filled(as_filled);
    EXPECT_FALSE(pane.user_changed(as_filled)) << "a click that changes nothing";
    DaysChoice other = as_filled;
    other.end_date = date(2, 3, 2009);
    EXPECT_TRUE(pane.user_changed(other));
    EXPECT_FALSE(pane.user_changed(other)) << "the same change told twice";
    // With no method checked the calendar days set above still hold, so nothing differs from the
    // last state; American360 then does.
    other.cond = std::nullopt;
    EXPECT_FALSE(pane.user_changed(other)) << "no method checked keeps the one shown";
    other.cond = American360;
    EXPECT_TRUE(pane.user_changed(other));
}

}  // namespace
