#include "calendar/calc_date.h"

#include "platform/base/test_hooks.h"
#include "platform/base/tests/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

CalcDate d(int day, int month, int year) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

// The day number of a date by the standard library's civil calendar, to check ours against.
long civil_days(const CalcDate& x) {
    using namespace std::chrono;
    return sys_days{year{x.year} / month{static_cast<unsigned>(x.month)} / day{static_cast<unsigned>(x.day)}}
        .time_since_epoch()
        .count();
}

TEST(CalcDate, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(is_leap_year(2000));
    EXPECT_TRUE(is_leap_year(2008));
    EXPECT_FALSE(is_leap_year(1900));
    EXPECT_FALSE(is_leap_year(2100));
    EXPECT_FALSE(is_leap_year(2009));
    EXPECT_EQ(days_in_month(2009, 2), 28);
    EXPECT_EQ(days_in_month(2008, 2), 29);
    EXPECT_EQ(days_in_month(2009, 4), 30);
    EXPECT_EQ(days_in_month(2009, 12), 31);
    EXPECT_EQ(days_in_month(2009, 0), 0);
    EXPECT_EQ(days_in_month(2009, 13), 0);
}

TEST(CalcDate, PreviousDayRollsOverMonthAndYearEnds) {
    struct Case {
        CalcDate date, expected;
    };
    const Case cases[] = {
        {d(1, 1, 2009), d(31, 12, 2008)},
        {d(1, 3, 2008), d(29, 2, 2008)},
        {d(1, 3, 2009), d(28, 2, 2009)},
        {d(1, 5, 2009), d(30, 4, 2009)},
        {d(15, 6, 2009), d(14, 6, 2009)},
        {d(1, 1, 1), d(31, 12, 0)},
    };
    for (const Case& c : cases) {
        const CalcDate p = previous_day(c.date);
        EXPECT_EQ(compare_dates(p, c.expected), 0) << c.date.day << '.' << c.date.month << '.' << c.date.year;
    }
}

TEST(CalcDate, DayDifference) {
    struct Case {
        CalcDate a, b;
        long days;
    };
    const Case cases[] = {
        {d(10, 11, 2008), d(10, 2, 2009), 92},
        {d(10, 3, 2008), d(10, 3, 2009), 365},
        {d(10, 3, 2007), d(10, 3, 2008), 366},
        {d(10, 3, 2009), d(10, 3, 2009), 0},
        {d(10, 2, 2009), d(10, 11, 2008), -92},
        // Across a change of the clock the calendar still decides.
        {d(28, 3, 2009), d(30, 3, 2009), 2},
        {d(1, 1, 1), d(31, 12, 9999), 3652058},
        {d(31, 12, 1969), d(1, 1, 1970), 1},
        {d(31, 12, 3000), d(1, 1, 3001), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(day_difference(c.a, c.b), c.days) << c.a.year << " -> " << c.b.year;
}

// Every day of every year from 1 to 9999 is one day after the one before it and agrees with the
// standard library's calendar, on its weekday too.
TEST(CalcDate, WholeRangeAgreesWithTheCivilCalendar) {
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days_in_month(year, month); ++day) {
                const CalcDate x = d(day, month, year);
                ASSERT_EQ(day_difference(d(1, 1, 1970), x), civil_days(x)) << day << '.' << month << '.' << year;
                const CalcDate prev = previous_day(x);
                ASSERT_EQ(day_difference(prev, x), 1) << day << '.' << month << '.' << year;
                const unsigned wd = std::chrono::weekday{std::chrono::sys_days{std::chrono::days{civil_days(x)}}}.c_encoding();
                ASSERT_EQ(day_of_week(x), static_cast<int>(wd)) << day << '.' << month << '.' << year;
            }
        }
    }
}

TEST(CalcDate, CompareDatesGivesTheDifferenceItself) {
    EXPECT_EQ(compare_dates(d(1, 1, 2009), d(31, 12, 2008)), 1);
    EXPECT_EQ(compare_dates(d(31, 1, 2009), d(1, 2, 2009)), -1);
    EXPECT_EQ(compare_dates(d(5, 3, 2009), d(1, 3, 2009)), 4);
    EXPECT_EQ(compare_dates(d(5, 3, 2009), d(5, 3, 2009)), 0);
}

TEST(CalcDate, WeekdaysOfKnownDates) {
    EXPECT_EQ(day_of_week(d(1, 1, 2009)), 4); // Thursday
    EXPECT_EQ(day_of_week(d(1, 1, 2006)), 0); // Sunday
    EXPECT_EQ(day_of_week(d(10, 1, 2009)), 6); // Saturday
}

// Damaged files can bring any field values; every operation still answers.
TEST(CalcDate, AnyFieldValuesGiveAnAnswer) {
    const CalcDate odd[] = {d(0, 0, 0), d(-32768, -32768, -32768), d(32767, 32767, 32767), d(1, 13, 2009),
                            d(1, -1, 2009), d(40, 2, 2009)};
    for (const CalcDate& a : odd) {
        for (const CalcDate& b : odd) {
            (void)day_difference(a, b);
            (void)compare_dates(a, b);
        }
        (void)previous_day(a);
        const int wd = day_of_week(a);
        EXPECT_GE(wd, 0);
        EXPECT_LE(wd, 6);
    }
    // Month 13 is January of the next year.
    EXPECT_EQ(day_difference(d(1, 1, 2010), d(1, 13, 2009)), 0);
}

// The dotted forms, written as wide text and as UTF-8 at the end of a text, and measured without
// being written; a field outside the calendar still gets every digit and its sign.
TEST(CalcDate, DottedFormsWrittenAndMeasured) {
    struct Case {
        CalcDate date;
        const char* dotted;
        const char* plain;
    };
    const Case cases[] = {{{5, 3, 2024}, "05.03.2024", "5.3.2024"}, {{31, 12, 9999}, "31.12.9999", "31.12.9999"},
                          {{0, 0, 0}, "00.00.0000", "0.0.0"},        {{1, 1, 12345}, "01.01.12345", "1.1.12345"},
                          {{-3, 1, 24}, "-3.01.0024", "-3.1.24"},     {{7, 100, 2024}, "07.100.2024", "7.100.2024"}};
    for (const Case& c : cases) {
        const std::string dotted = c.dotted;
        EXPECT_EQ(dotted_date(c.date), std::wstring(dotted.begin(), dotted.end()));
        const std::string plain = c.plain;
        EXPECT_EQ(plain_dotted_date(c.date), std::wstring(plain.begin(), plain.end()));
        std::string utf8 = "on ";
        append_dotted_date(utf8, c.date);
        EXPECT_EQ(utf8, "on " + dotted);
        std::wstring wide = L"on ";
        append_dotted_date(wide, c.date);
        EXPECT_EQ(wide, L"on " + std::wstring(dotted.begin(), dotted.end()));
        utf8 = "on ";
        append_plain_dotted_date(utf8, c.date);
        EXPECT_EQ(utf8, "on " + plain);
        EXPECT_EQ(dotted_date_length(c.date), dotted.size()) << dotted;
    }
}

TEST(CalcDate, ValidDates) {
    EXPECT_TRUE(is_valid_date(d(29, 2, 2008)));
    EXPECT_FALSE(is_valid_date(d(29, 2, 2009)));
    EXPECT_FALSE(is_valid_date(d(1, 13, 2009)));
    EXPECT_FALSE(is_valid_date(d(0, 1, 2009)));
    EXPECT_FALSE(is_valid_date(d(1, 1, 0)));
    EXPECT_TRUE(is_valid_date(d(31, 12, 9999)));
}

// Half past eleven at night in UTC on 5 March 2009.
constexpr SYSTEMTIME kLateOn5March2009{2009, 3, 4, 5, 23, 30, 0, 0};

TEST(CalcDate, TodayIsTheUtcDate) {
    test_hooks::set_system_time(kLateOn5March2009);
    const CalcDate t = today();
    test_hooks::clear_system_time();
    EXPECT_EQ(compare_dates(t, d(5, 3, 2009)), 0);
}

// Half past eleven at night in UTC is already the next day in Moscow.
TEST(CalcDate, LocalTodayIsTheDateWhereTheUserIs) {
    const ScopedTimeZone moscow("MSK-3");
    test_hooks::set_system_time(kLateOn5March2009);
    const CalcDate local = local_today();
    const CalcDate universal = today();
    test_hooks::clear_system_time();
    EXPECT_EQ(compare_dates(local, d(6, 3, 2009)), 0);
    EXPECT_EQ(compare_dates(universal, d(5, 3, 2009)), 0);
}

TEST(CalcDate, ScreenFormCarriesOnlyTheDate) {
    SYSTEMTIME st = to_system_time(d(5, 3, 2009));
    EXPECT_EQ(st.wYear, 2009);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 5);
    st.wHour = 13;
    st.wDayOfWeek = 1;
    EXPECT_EQ(compare_dates(from_system_time(st), d(5, 3, 2009)), 0);
}

} // namespace
