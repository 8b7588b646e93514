// The simple pane's model: each row what the user typed or chose, and what the pane then shows
// and tells.
#include "panes/simple_pane.h"

#include "calendar/calcs.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// A calculation of 1000 at 12 % a year over January 2009 (30 days, the first day not counted).
SimpleCalc example() {
    // The figures that follow from this: 1000 x 12 % x 30 / 365 = 9.86 interest and 1,009.86 in
    // total.
    SimpleCalc calc;
    calc.start_date = date(1, 1, 2009);
    calc.end_date = date(31, 1, 2009);
    calc.amount = 1000;
    calc.ymd_percent = 12;
    return calc;
}

TEST(SimplePane, TheRecordIsShownInTheFieldsOfItsKind) {
    struct Case {
        const char* what;
        std::int32_t id_percent;
        double ymd_percent, amount;
        RateKind kind;
        const wchar_t *amount_text, *per_year, *per_month, *per_day;
        bool year_on, month_on, day_on, formula_on;
    };
    // The field of the record's own kind shows the stored rate, and the other two show rates
    // converted from it. Two decimals are used where they lose nothing, but 12.345 and 1234.567
    // appear in full, because a rounded text read back from the field would change the record. An
    // amount of 0 leaves the field blank. Code 9 is shown as daily, and a daily rate has no
    // formula to choose.
    const Case cases[] = {
        {"yearly", 0, 12, 1000, RateKind::PerYear, L"1,000.00", L"12.00", L"1.00", L"0.033", true, false, false, true},
        {"monthly", 1, 1.5, 0, RateKind::PerMonth, L"", L"18.00", L"1.50", L"0.049", false, true, false, true},
        {"daily", 2, 0.05, 250.5, RateKind::PerDay, L"250.50", L"18.25", L"1.52", L"0.05", false, false, true, false},
        {"a kind only a file brings", 9, 0.1, 1, RateKind::PerDay, L"1.00", L"36.50", L"3.04", L"0.10", false, false, true, false},
        {"figures the rounded look would change", 0, 12.345, 1234.567, RateKind::PerYear, L"1234.567", L"12.345",
         L"1.03", L"0.034", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleCalc calc = example();
        calc.id_percent = c.id_percent;
        calc.ymd_percent = c.ymd_percent;
        calc.amount = c.amount;
        // The pane is built after the record is filled in, and it is const: showing the fields
        // needs no change to either.
        const SimplePane pane(calc);
        const SimpleShown shown = pane.shown();
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.amount, c.amount_text);
        EXPECT_EQ(shown.rates[RateKind::PerYear], c.per_year);
        EXPECT_EQ(shown.rates[RateKind::PerMonth], c.per_month);
        EXPECT_EQ(shown.rates[RateKind::PerDay], c.per_day);
        // The array runs year, month, day, and only the field of the record's kind is open for
        // typing.
        const RateEnabling enabling = pane.enabling();
        EXPECT_EQ(enabling.field[0], c.year_on);
        EXPECT_EQ(enabling.field[1], c.month_on);
        EXPECT_EQ(enabling.field[2], c.day_on);
        EXPECT_EQ(enabling.formula, c.formula_on);
    }
}

// The outcome says what happened, and the tell says whether the user hears of it, which also
// depends on who asked.
TEST(SimplePane, ACalculationShowsItsFiguresOrTellsWhyNot) {
    const Calcs calcs;
    const auto jan1 = std::optional<CalcDate>(date(1, 1, 2009));
    const auto jan31 = std::optional<CalcDate>(date(31, 1, 2009));
    struct Case {
        const char* what;
        SimpleTyped typed;
        SimpleAsker asker;
        SimpleOutcome outcome;
        SimpleTell tell;
        const wchar_t *days, *interest, *total;
    };
    // An unread number is told to the button and to a save, but not to a refresh. Reversed dates
    // and a result too large are told to the button and not to a save. A picker without a date is
    // never told, even to the button. Too large is still Done: 1e308 x 1e300 is beyond a double,
    // so interest and total show a dash while the 30 days stand. In the outcomes other than Done
    // all three texts are empty.
    const Case cases[] = {
        {"the button", {jan1, jan31, L"1000", RateKind::PerYear, L"12"}, SimpleAsker::Button, SimpleOutcome::Done,
         SimpleTell::Nothing, L"30", L"9.86", L"1,009.86"},
        {"a decimal comma", {jan1, jan31, L"1000,5", RateKind::PerYear, L"12"}, SimpleAsker::Button,
         SimpleOutcome::Done, SimpleTell::Nothing, L"30", L"9.87", L"1,010.37"},
        {"an empty amount is 0", {jan1, jan31, L"", RateKind::PerMonth, L"1"}, SimpleAsker::Button,
         SimpleOutcome::Done, SimpleTell::Nothing, L"30", L"0.00", L"0.00"},
        {"letters in the amount", {jan1, jan31, L"abc", RateKind::PerYear, L"12"}, SimpleAsker::Button,
         SimpleOutcome::AmountUnread, SimpleTell::WaitingRealNumber, L"", L"", L""},
        {"letters in the rate, for a save", {jan1, jan31, L"1000", RateKind::PerDay, L"x"}, SimpleAsker::File,
         SimpleOutcome::RateUnread, SimpleTell::WaitingRealNumber, L"", L"", L""},
        {"letters in the rate, for a refresh", {jan1, jan31, L"1000", RateKind::PerDay, L"x"}, SimpleAsker::Refresh,
         SimpleOutcome::RateUnread, SimpleTell::Nothing, L"", L"", L""},
        {"reversed dates, the button", {jan31, jan1, L"1000", RateKind::PerYear, L"12"}, SimpleAsker::Button,
         SimpleOutcome::DatesReversed, SimpleTell::DatesReversed, L"", L"", L""},
        {"reversed dates, for a save", {jan31, jan1, L"1000", RateKind::PerYear, L"12"}, SimpleAsker::File,
         SimpleOutcome::DatesReversed, SimpleTell::Nothing, L"", L"", L""},
        {"a picker without a date", {std::nullopt, jan1, L"1000", RateKind::PerYear, L"12"}, SimpleAsker::Button,
         SimpleOutcome::NoDates, SimpleTell::Nothing, L"", L"", L""},
        {"an interest too large for a number", {jan1, jan31, L"1e308", RateKind::PerYear, L"1e300"},
         SimpleAsker::Button, SimpleOutcome::Done, SimpleTell::TooLargeToCompute, L"30", L"\u2014", L"\u2014"},
        {"the same for a save", {jan1, jan31, L"1e308", RateKind::PerYear, L"1e300"}, SimpleAsker::File,
         SimpleOutcome::Done, SimpleTell::Nothing, L"30", L"\u2014", L"\u2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // calculate writes the typed fields into the record, so each row needs a new one.
        SimpleCalc calc = example();
        SimplePane pane(calc);
        const SimpleAnswer answer = pane.calculate(c.typed, c.asker, calcs);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(answer.tell, c.tell);
        EXPECT_EQ(answer.days, c.days);
        EXPECT_EQ(answer.interest, c.interest);
        EXPECT_EQ(answer.total, c.total);
    }
}

// What the fields read before a failing one stays in the record, and the kind is normalised.
TEST(SimplePane, ACalculationTakesTheFieldsIntoTheRecord) {
    const Calcs calcs;
    SimpleCalc calc = example();
    // 366 belongs to the yearly kind, so the monthly calculation below has to replace it.
    calc.denom_days = 366;
    SimplePane pane(calc);
    // The dates, the amount and the kind are good and only the rate is not, so this shows how much
    // of the record changes before the failure.
    pane.calculate({date(2, 2, 2010), date(3, 3, 2010), L"500", RateKind::PerMonth, L"no"}, SimpleAsker::Button, calcs);
    EXPECT_EQ(compare_dates(calc.start_date, date(2, 2, 2010)), 0);
    EXPECT_EQ(calc.amount, 500);
    EXPECT_EQ(calc.id_percent, 1);
    // An unread rate leaves 0 in the record, not the 12 that was there before. A caller that
    // ignores the outcome would go on with a rate of zero.
    EXPECT_EQ(calc.ymd_percent, 0);
    pane.calculate({date(2, 2, 2010), date(3, 3, 2010), L"500", RateKind::PerMonth, L"2"}, SimpleAsker::Button, calcs);
    EXPECT_EQ(calc.ymd_percent, 2);
    // The record still had a yearly denominator, and a calculation that succeeds leaves the
    // monthly default of 30 in its place.
    EXPECT_EQ(calc.denom_days, 30);
}

TEST(SimplePane, ThePreviewCountsTheDaysWithoutChangingTheRecord) {
    const Calcs calcs;
    struct Case {
        const char* what;
        std::optional<CalcDate> start, end;
        std::optional<std::wstring> shown;
    };
    // Reversed dates give the text "0", while a missing date gives no text at all, so the caller
    // can tell a count of zero from nothing to count. January is 30 because the first of its 31
    // days is not counted.
    const Case cases[] = {
        {"January", date(1, 1, 2009), date(31, 1, 2009), L"30"},
        {"reversed: the pay-off date alone", date(5, 2, 2009), date(31, 1, 2009), L"0"},
        {"no start date", std::nullopt, date(31, 1, 2009), std::nullopt},
    };
    for (const Case& c : cases) {
        SimpleCalc calc = example();
        const SimplePane pane(calc);
        EXPECT_EQ(pane.preview_days(c.start, c.end, calcs), c.shown) << c.what;
        // The second row passes 5.2.2009 as its start, so finding 1.1.2009 here shows that the
        // dates are only read from the arguments.
        EXPECT_EQ(compare_dates(calc.start_date, date(1, 1, 2009)), 0) << c.what;
    }
}

// The returned flag is true only when the record really changed, so passing a value it already
// holds must give false.
TEST(SimplePane, ChoicesChangeTheRecordOnlyWhenTheyChangeSomething) {
    SimpleCalc calc = example();
    // A value other than the yearly default, so a click that wrongly reset the denominator would
    // be seen.
    calc.denom_days = 366;
    SimplePane pane(calc);
    EXPECT_FALSE(pane.choose_kind(RateKind::PerYear)) << "the kind already checked keeps its denominator";
    EXPECT_EQ(calc.denom_days, 366);
    EXPECT_TRUE(pane.choose_kind(RateKind::PerMonth));
    EXPECT_EQ(calc.denom_days, 30);
    // Switching to the monthly kind has already set 30, so choosing it again is no change, while
    // 31 is.
    EXPECT_FALSE(pane.choose_denominator(30));
    EXPECT_TRUE(pane.choose_denominator(31));
    EXPECT_FALSE(pane.take_vat_rate(calc.nds_percent));
    EXPECT_TRUE(pane.take_vat_rate(10));
    EXPECT_EQ(calc.nds_percent, 10);
    // The record's own values go in first and must count as no change. The next call differs in
    // the last argument alone, so that one difference has to be enough.
    EXPECT_FALSE(pane.take_days(calc.start_date, calc.end_date, calc.calc_first_day, calc.calc_Saturday, calc.cond));
    EXPECT_TRUE(pane.take_days(calc.start_date, calc.end_date, calc.calc_first_day, calc.calc_Saturday, 4));
    EXPECT_EQ(calc.cond, 4);
}

TEST(SimplePane, TheVatCheckBoxAndTheFiguresHandedOn) {
    SimpleCalc calc = example();
    calc.nds_percent = 18;
    const SimplePane pane(calc);
    // The language is global and is read when the text is asked for, so the one pane gives both
    // wordings.
    set_current_language(0);
    EXPECT_EQ(pane.vat_text(), L"VAT 18.0%");
    set_current_language(1);
    EXPECT_EQ(pane.vat_text(), L"с НДС 18.0%");
    // Put back so that tests running later in the same process see the language they expect.
    set_current_language(0);
    // The pane's texts are turned back into figures here. A blank, letters and the dash shown for
    // a result too large all become 0, so a caller cannot tell them from a true zero.
    for (const auto& [text, figure] : {std::pair{L"", 0.0}, {L"abc", 0.0}, {L"9.86", 9.86}, {L"\u2014", 0.0}})
        EXPECT_EQ(figure_or_zero(text), figure) << testing::PrintToString(std::wstring(text));
}

}  // namespace
