// The calculation engine: the holiday calendar of the holidays file, the day count, the money
// formulas and the state-tax scale. One instance serves the whole run of the program.
#pragma once

#include "calendar/calc_date.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

// One line of the holidays file: a day and month that apply from first_year to last_year.
struct HolidayEntry {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t first_year = 0;
    std::int16_t last_year = 0;
};

// The holiday calendar: the entries of the "[holidays]" section in file order (the order decides
// how holidays falling on a day off move on) and the weekend days made working days by decree.
struct HolidayCalendar {
    std::vector<HolidayEntry> holidays;
    std::vector<HolidayEntry> working_days;
};

// The day-count method; its code is stored under the key `cond`. Any other code counts calendar days.
enum DayCountMethod : int {
    CalendarDays = 0,
    American360 = 1,
    European360 = 2,
    DaysOffAndHolidays = 3,
    WorkingDays = 4,
};

enum class CourtKind { General = 0, Arbitration = 1 };

// What reading a holidays file came to (calendar/holidays_file.h).
enum HolidaysFileResult : int;

class Calcs {
public:
    // Chooses holidays.txt or holidays_ru.txt (by the stored law setting; the user's copy when
    // there is one, else the one beside the executable) and reads it. Shows nothing: the answer is
    // HolidaysLoaded when the whole file was read, else the failure, which holidays_message names
    // for the caller to tell.
    HolidaysFileResult load_holidays();
    // The reading step itself, for a full path; answers as load_holidays.
    HolidaysFileResult read_holidays_file(const std::wstring& path);

    // The days of the period from start to end by the method (a DayCountMethod code), with a
    // two-day or one-day week off, the first day counted or not. Never fails; any dates will do.
    int count_days(const CalcDate& start, const CalcDate& end, int method, bool two_days_off,
                   bool include_first_day) const;
    // The days off of one year by day of the year, from 1 (bit 0 is unused): the days on which a
    // one-day count of days off ends on a day off. One pass over the year's calendar.
    using YearDaysOff = std::bitset<367>;
    YearDaysOff days_off_in_year(int year, bool two_days_off) const;

    // days x principal x rate / denom / 100, in that order of operations.
    static double interest_for_days(double principal, int days, double rate, int denom);
    // The VAT contained in an amount that includes VAT at nds_percent.
    static double nds_in_sum(double amount, double nds_percent);
    // Fills the two forms of a rate not given (0 year, 1 month, 2 day); any other given zeroes all three.
    static void convert_percent(double& year, double& month, double& day, int given);
    // The first-instance state tax of a claim price in the given court.
    static double poshlina(double price, CourtKind court);

    const std::vector<HolidayEntry>& holidays() const { return calendar_.holidays; }
    const std::vector<HolidayEntry>& working_days() const { return calendar_.working_days; }

private:
    class DaysOff;
    struct CountSpan;
    // The days off of one year: weekends not made working days, then the holidays in force.
    void build_days_off(int year, bool two_days_off, CountSpan& span, DaysOff& days_off) const;
    // Arranges the calendar for counting; called whenever the lists change.
    void index_calendar();

    HolidayCalendar calendar_;

    // The calendar arranged so that a count touches only the entries of its own years: holidays
    // of several years by first year, holidays of one year by year, and the working days by date.
    // Entries that name no day of a month, or end before they begin, are left out: they mark no day.
    struct CountIndex {
        std::vector<HolidayEntry> ranged_holidays;
        std::vector<HolidayEntry> yearly_holidays;
        std::vector<HolidayEntry> working_days;
    };
    CountIndex index_;
};
