#include "calendar/calcs.h"

#include "calendar/tests/data_file_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

CalcDate d(int day, int month, int year) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

std::string text_of(const CalcDate& x) {
    return std::to_string(x.day) + "." + std::to_string(x.month) + "." + std::to_string(x.year);
}

// The holidays file with these holiday and working-day lines.
std::string holidays_file(const std::string& holidays, const std::string& working_days = "") {
    return "ver=1\n[holidays]\n" + holidays + (working_days.empty() ? "" : "[workdays]\n" + working_days);
}

class DayCount : public DataFileFixture {
protected:
    Calcs with_calendar(const std::string& text) {
        Calcs calcs;
        EXPECT_EQ(calcs.read_holidays_file(write_file("holidays.txt", text)), 0) << text;
        return calcs;
    }
};

struct Case {
    const char* name;
    CalcDate start, end;
    int method;
    bool two_days_off;
    bool first_day;
    int expected;
};

void expect_counts(const Calcs& calcs, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(calcs.count_days(c.start, c.end, c.method, c.two_days_off, c.first_day), c.expected)
            << c.name << ": " << text_of(c.start) << " - " << text_of(c.end) << " method " << c.method;
        // The screen form of the dates counts alike.
        EXPECT_EQ(calcs.count_days(from_system_time(to_system_time(c.start)), from_system_time(to_system_time(c.end)),
                                   c.method, c.two_days_off, c.first_day),
                  c.expected)
            << c.name;
    }
}

TEST_F(DayCount, EqualAndReversedDates) {
    Calcs calcs;
    expect_counts(calcs, {
        {"equal, calendar", d(15, 3, 2009), d(15, 3, 2009), CalendarDays, true, false, 0},
        {"equal, American", d(15, 3, 2009), d(15, 3, 2009), American360, true, false, 0},
        {"equal, European", d(15, 3, 2009), d(15, 3, 2009), European360, true, false, 0},
        {"equal, days off", d(15, 3, 2009), d(15, 3, 2009), DaysOffAndHolidays, true, false, 0},
        {"equal, working", d(15, 3, 2009), d(15, 3, 2009), WorkingDays, true, false, 0},
        {"equal, calendar, first day", d(15, 3, 2009), d(15, 3, 2009), CalendarDays, true, true, 1},
        {"equal, American, first day", d(15, 3, 2009), d(15, 3, 2009), American360, true, true, 1},
        {"1 March 2009 counted from 28 February", d(1, 3, 2009), d(1, 3, 2009), American360, true, true, 3},
        {"1 March 2008 counted from 29 February", d(1, 3, 2008), d(1, 3, 2008), European360, true, true, 2},
        {"a Sunday counted alone is a day off", d(15, 3, 2009), d(15, 3, 2009), DaysOffAndHolidays, true, true, 1},
        {"a Sunday counted alone is no working day", d(15, 3, 2009), d(15, 3, 2009), WorkingDays, true, true, 0},
        {"a Monday counted alone is a working day", d(16, 3, 2009), d(16, 3, 2009), WorkingDays, true, true, 1},
        {"reversed, calendar", d(31, 3, 2009), d(1, 3, 2009), CalendarDays, true, false, 0},
        {"reversed, calendar, first day", d(31, 3, 2009), d(1, 3, 2009), CalendarDays, true, true, 1},
        {"reversed, American, first day", d(31, 3, 2009), d(1, 3, 2009), American360, true, true, 0},
        {"reversed, working, first day", d(31, 3, 2009), d(1, 3, 2009), WorkingDays, true, true, 0},
        {"reversed, an unknown method, first day", d(31, 3, 2009), d(1, 3, 2009), 7, true, true, 0},
    });
}

TEST_F(DayCount, CalendarAnd360Methods) {
    Calcs calcs;
    expect_counts(calcs, {
        {"a whole year", d(1, 1, 2009), d(31, 12, 2009), CalendarDays, true, false, 364},
        {"a whole year, first day", d(1, 1, 2009), d(31, 12, 2009), CalendarDays, true, true, 365},
        {"an unknown method counts calendar days", d(1, 1, 2009), d(31, 12, 2009), 7, true, false, 364},
        {"a negative method counts calendar days", d(1, 1, 2009), d(31, 12, 2009), -1, true, false, 364},
        {"American, the end 31st becomes the 1st", d(15, 1, 2009), d(31, 1, 2009), American360, true, false, 16},
        {"European, the end 31st becomes the 30th", d(15, 1, 2009), d(31, 1, 2009), European360, true, false, 15},
        {"American, start on the 30th", d(30, 1, 2009), d(31, 3, 2009), American360, true, false, 60},
        {"European, start on the 30th", d(30, 1, 2009), d(31, 3, 2009), European360, true, false, 60},
        {"American, into the next year", d(15, 12, 2009), d(31, 12, 2009), American360, true, false, 16},
        {"European, to the year end", d(15, 12, 2009), d(31, 12, 2009), European360, true, false, 15},
        {"American, 31 January to 28 February", d(31, 1, 2009), d(28, 2, 2009), American360, true, false, 28},
        {"European, 31 January to 28 February", d(31, 1, 2009), d(28, 2, 2009), European360, true, false, 28},
        {"American, March", d(1, 3, 2009), d(31, 3, 2009), American360, true, false, 30},
        {"American, March, first day", d(1, 3, 2009), d(31, 3, 2009), American360, true, true, 33},
        {"no rule for the end of February", d(28, 2, 2009), d(1, 3, 2009), European360, true, false, 3},
        {"the year end is crossed by the calendar", d(31, 12, 2008), d(1, 1, 2009), CalendarDays, true, false, 1},
    });
}

TEST_F(DayCount, WeekendsWithAnEmptyCalendar) {
    Calcs calcs;
    expect_counts(calcs, {
        {"March, two days off a week", d(1, 3, 2009), d(31, 3, 2009), WorkingDays, true, true, 22},
        {"March, two days off a week", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, true, true, 9},
        {"March, one day off a week", d(1, 3, 2009), d(31, 3, 2009), WorkingDays, false, true, 26},
        {"March, one day off a week", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, false, true, 5},
        {"the start day itself is not counted", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, false, false, 4},
    });
}

TEST_F(DayCount, HolidaysMoveOnPastDaysOff) {
    expect_counts(with_calendar(holidays_file("8.3.1990-2100\n")), {
        {"8 March on a Sunday makes Monday a day off", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, true, true, 10},
        {"8 March on a Sunday makes Monday a day off", d(1, 3, 2009), d(31, 3, 2009), WorkingDays, true, true, 21},
        {"also in a one-day week", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, false, true, 6},
        {"the entry applies from its first year", d(1, 3, 1989), d(31, 3, 1989), DaysOffAndHolidays, false, true, 4},
    });
    expect_counts(with_calendar(holidays_file("7.3.2009-2009\n")), {
        {"a Saturday holiday moves past Sunday to Monday", d(8, 3, 2009), d(9, 3, 2009), DaysOffAndHolidays, true, false, 1},
        {"a Saturday holiday moves past Sunday to Monday", d(8, 3, 2009), d(9, 3, 2009), WorkingDays, true, false, 0},
        {"with one day off a week it stays on Saturday", d(8, 3, 2009), d(9, 3, 2009), DaysOffAndHolidays, false, false, 0},
    });
    expect_counts(with_calendar(holidays_file("30.4.2011-2011\n")), {
        {"Saturday 30 April moves past the month end to Monday 2 May", d(1, 5, 2011), d(3, 5, 2011), DaysOffAndHolidays, true, false, 1},
    });
    expect_counts(with_calendar(holidays_file("30.3.2008-2008\n")), {
        {"Sunday 30 March moves onto Monday 31 March, the month's last day", d(29, 3, 2008), d(31, 3, 2008), DaysOffAndHolidays, true, false, 2},
        {"Sunday 30 March moves onto Monday 31 March, the month's last day", d(28, 3, 2008), d(31, 3, 2008), WorkingDays, true, false, 0},
    });
    expect_counts(with_calendar(holidays_file("31.12.2006-2006\n")), {
        {"31 December on a Sunday is not carried into January", d(30, 12, 2006), d(2, 1, 2007), DaysOffAndHolidays, true, false, 1},
        {"31 December on a Sunday is not carried into January", d(30, 12, 2006), d(2, 1, 2007), WorkingDays, true, false, 2},
    });
    expect_counts(with_calendar(holidays_file("8.3.1990-2100\n8.3.1990-2100\n")), {
        {"the same date twice moves the second on", d(1, 3, 2009), d(31, 3, 2009), DaysOffAndHolidays, true, true, 11},
    });
    expect_counts(with_calendar(holidays_file("1.1.1990-2100\n")), {
        {"1 January of the later year counts", d(31, 12, 2008), d(1, 1, 2009), DaysOffAndHolidays, true, false, 1},
        {"1 January of the later year counts", d(31, 12, 2008), d(1, 1, 2009), WorkingDays, true, false, 0},
    });
}

TEST_F(DayCount, WorkingDaysByDecree) {
    const Calcs calcs = with_calendar(holidays_file("1.1.1990-2100\n", "10.1.2009-2009\n"));
    expect_counts(calcs, {
        {"Saturday 10 January 2009 is worked", d(9, 1, 2009), d(11, 1, 2009), DaysOffAndHolidays, true, false, 1},
        {"Saturday 10 January 2009 is worked", d(9, 1, 2009), d(11, 1, 2009), WorkingDays, true, false, 1},
        {"the decree names one year only", d(9, 1, 2015), d(11, 1, 2015), DaysOffAndHolidays, true, false, 2},
    });
}

TEST_F(DayCount, OddHolidayEntries) {
    // A day the month lacks that year marks no day: 29 February counts in a leap year only, and
    // no count of working days can fall below zero.
    expect_counts(with_calendar(holidays_file("29.2.2008-2009\n31.2.2024-2024\n30.2.2024-2024\n")), {
        {"29 February of a common year", d(27, 2, 2009), d(2, 3, 2009), DaysOffAndHolidays, false, false, 1},
        {"29 February of a common year", d(27, 2, 2009), d(2, 3, 2009), WorkingDays, false, false, 2},
        {"29 February of a leap year", d(27, 2, 2008), d(2, 3, 2008), DaysOffAndHolidays, false, false, 2},
        {"31 and 30 February", d(29, 2, 2024), d(1, 3, 2024), WorkingDays, true, false, 1},
        {"31 and 30 February", d(29, 2, 2024), d(1, 3, 2024), DaysOffAndHolidays, true, false, 0},
    });
    // An entry naming no day of any month marks no day at all.
    expect_counts(with_calendar(holidays_file("1.13.2009-2009\n1.0.2009-2009\n0.3.2009-2009\n40.3.2009-2009\n"
                                              "-1.3.2009-2009\n8.3.2010-2009\n")),
                  {
                      {"only the weekends", d(1, 1, 2009), d(31, 12, 2009), DaysOffAndHolidays, true, true, 104},
                  });
}

// The day-off lists built literally, as a sorted list of (month, day) pairs walked from its
// beginning for every holiday, and the entries within the period counted one by one.
int literal_count(const Calcs& calcs, CalcDate start, const CalcDate& end, int method, bool two_days_off,
                  bool first_day) {
    using Pair = std::pair<int, int>;
    const CalcDate s = first_day ? previous_day(start) : start;
    if (compare_dates(s, end) >= 0)
        return 0;
    int n = 0;
    for (int year = s.year; year <= end.year; ++year) {
        std::vector<Pair> list;
        for (int m = 1; m <= 12; ++m) {
            for (int day = 1; day <= days_in_month(year, m); ++day) {
                const int wd = day_of_week(d(day, m, year));
                const bool worked = std::any_of(calcs.working_days().begin(), calcs.working_days().end(),
                                                [&](const HolidayEntry& w) {
                                                    return w.day == day && w.month == m && w.first_year == year;
                                                });
                if ((wd == 0 || (two_days_off && wd == 6)) && !worked)
                    list.emplace_back(m, day);
            }
        }
        for (const HolidayEntry& h : calcs.holidays()) {
            if (year < h.first_year || year > h.last_year || h.month < 1 || h.month > 12 || h.day < 1 ||
                h.day > days_in_month(year, h.month))
                continue;
            Pair candidate{h.month, h.day};
            auto it = list.begin();
            for (; it != list.end(); ++it) {
                if (*it == candidate) {
                    if (++candidate.second > days_in_month(year, candidate.first))
                        candidate = {candidate.first + 1, 1};
                } else if (*it > candidate) {
                    break;
                }
            }
            if (candidate.first <= 12)
                list.insert(it, candidate);
        }
        for (const Pair& p : list) {
            if (year == s.year && p <= Pair{s.month, s.day})
                continue;
            if (year == end.year && p > Pair{end.month, end.day})
                continue;
            ++n;
        }
    }
    return method == DaysOffAndHolidays ? n : static_cast<int>(day_difference(s, end)) - n;
}

// Holidays of many years and of one, moved on past weekends and past each other, on days a year
// lacks, at the year's end, and weekends made working days.
const std::string kBusyCalendar = holidays_file(
    "1.1.2005-2100\n2.1.2005-2100\n3.1.2005-2100\n4.1.2005-2100\n5.1.2005-2100\n7.1.2005-2100\n"
    "23.2.2005-2100\n8.3.2005-2100\n8.3.2009-2009\n1.5.2005-2100\n2.5.2005-2010\n9.5.2005-2100\n"
    "12.6.2005-2100\n4.11.2005-2100\n30.4.2011-2011\n30.12.2006-2006\n31.12.2006-2010\n29.2.2009-2009\n31.12.2010-2010\n",
    "10.1.2009-2009\n5.3.2005-2005\n14.11.2009-2009\n");

TEST_F(DayCount, AgreesWithTheListsBuiltLiterally) {
    const Calcs calcs = with_calendar(kBusyCalendar);
    const CalcDate dates[] = {d(1, 1, 2005),  d(31, 12, 2005), d(1, 1, 2006),  d(30, 12, 2006), d(31, 12, 2006),
                              d(1, 1, 2007),  d(15, 2, 2008),  d(29, 2, 2008), d(1, 3, 2008),   d(28, 2, 2009),
                              d(1, 3, 2009),  d(8, 3, 2009),   d(9, 3, 2009),  d(10, 1, 2009),  d(31, 12, 2009),
                              d(1, 5, 2010),  d(4, 5, 2010),   d(31, 12, 2010), d(1, 5, 2011),  d(3, 5, 2011), d(6, 6, 2011), d(1, 1, 2012)};
    for (const CalcDate& a : dates)
        for (const CalcDate& b : dates)
            for (const int method : {DaysOffAndHolidays, WorkingDays})
                for (const bool two_days_off : {true, false})
                    for (const bool first_day : {true, false})
                        ASSERT_EQ(calcs.count_days(a, b, method, two_days_off, first_day),
                                  literal_count(calcs, a, b, method, two_days_off, first_day))
                            << text_of(a) << " - " << text_of(b) << " method " << method << " two days off "
                            << two_days_off << " first day " << first_day;
}

// A year's days off at once are the days a one-day count ending on them finds off.
TEST_F(DayCount, AYearsDaysOffAreTheOneDayCounts) {
    const Calcs calcs = with_calendar(kBusyCalendar);
    for (int year = 2004; year <= 2012; ++year) {
        for (const bool two_days_off : {true, false}) {
            const Calcs::YearDaysOff off = calcs.days_off_in_year(year, two_days_off);
            EXPECT_FALSE(off[0]);
            int n = 1;
            for (CalcDate day = d(1, 1, year); day.year == year; day = next_day(day), ++n)
                ASSERT_EQ(off[n], calcs.count_days(previous_day(day), day, DaysOffAndHolidays, two_days_off, false) == 1)
                    << text_of(day) << " two days off " << two_days_off;
            EXPECT_FALSE(off[n]) << year;  // nothing past 31 December
        }
    }
}

// Sundays after the start up to the end, by the standard library's calendar.
int sundays_between(const CalcDate& s, const CalcDate& e) {
    using namespace std::chrono;
    const auto day_of = [](const CalcDate& x) {
        return sys_days{year{x.year} / month{static_cast<unsigned>(x.month)} / day{static_cast<unsigned>(x.day)}};
    };
    const sys_days first = day_of(s) + days{1};
    const sys_days first_sunday = first + (Sunday - weekday{first});
    return static_cast<int>((day_of(e) - first_sunday).count() / 7 + 1);
}

TEST_F(DayCount, EveryYearFromOneTo9999) {
    const Calcs calcs = with_calendar(holidays_file("1.1.1-9999\n", "2.1.1-1\n"));
    const CalcDate s = d(1, 1, 1), e = d(31, 12, 9999);
    EXPECT_EQ(calcs.count_days(s, e, CalendarDays, false, false), 3652058);
    EXPECT_EQ(calcs.count_days(s, e, American360, false, false), 360 * 9999);
    Calcs empty;
    EXPECT_EQ(empty.count_days(s, e, DaysOffAndHolidays, false, false), sundays_between(s, e));
    const int off = calcs.count_days(s, e, DaysOffAndHolidays, true, false);
    EXPECT_EQ(off + calcs.count_days(s, e, WorkingDays, true, false), 3652058);
}

// Dates no calendar has, as damaged files and screen forms can bring them, give an answer.
TEST_F(DayCount, AnyDatesGiveAnAnswer) {
    const Calcs calcs = with_calendar(holidays_file("1.1.1-9999\n31.12.1-9999\n", "2.1.2009-2009\n"));
    const CalcDate odd[] = {d(1, 1, -32768), d(31, 12, 32767), d(0, 0, 0), d(-5, 13, 2009), d(40, -2, 2009),
                            d(32767, 32767, 2010)};
    for (const CalcDate& a : odd) {
        for (const CalcDate& b : odd) {
            for (const bool first_day : {true, false}) {
                const int calendar = calcs.count_days(a, b, CalendarDays, true, first_day);
                const int off = calcs.count_days(a, b, DaysOffAndHolidays, true, first_day);
                const int working = calcs.count_days(a, b, WorkingDays, true, first_day);
                (void)calcs.count_days(a, b, American360, true, first_day);
                (void)calcs.count_days(a, b, European360, true, first_day);
                if (compare_dates(first_day ? previous_day(a) : a, b) < 0) {
                    EXPECT_EQ(off + working, calendar) << text_of(a) << " - " << text_of(b);
                }
            }
        }
    }
    SYSTEMTIME high{};
    high.wYear = 65535;
    high.wMonth = 65535;
    high.wDay = 65535;
    EXPECT_EQ(calcs.count_days(from_system_time(high), d(1, 1, 2009), WorkingDays, true, false),
              calcs.count_days(d(-1, -1, -1), d(1, 1, 2009), WorkingDays, true, false));
}

} // namespace
