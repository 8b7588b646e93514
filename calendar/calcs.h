// The calculation engine: the holiday calendar of the holidays file, the day count, the money
// formulas and the state-tax scale. One instance serves the whole run of the program.
#pragma once

#include "calendar/calc_date.h"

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

// The day-count method; its code is stored under the key `cond`. Any other code counts calendar days.
enum DayCountMethod : int {
    CalendarDays = 0,
    American360 = 1,
    European360 = 2,
    DaysOffAndHolidays = 3,
    WorkingDays = 4,
};

enum class CourtKind { General = 0, Arbitration = 1 };

class Calcs {
public:
    // Chooses holidays.txt or holidays_ru.txt (by the stored law setting) beside the executable
    // and reads it. Every failure ends in a message box; nothing is passed on.
    void load_holidays();
    // The reading step itself, for a full path.
    void read_holidays_file(const std::wstring& path);

    int count_days(const CalcDate& start, const CalcDate& end, int method, bool two_days_off,
                   bool include_first_day) const;
    int count_days(const SYSTEMTIME& start, const SYSTEMTIME& end, int method, bool two_days_off,
                   bool include_first_day) const;

    static double interest_for_days(double principal, int days, double rate, int denom);
    static double nds_in_sum(double amount, double nds_percent);
    static void convert_percent(double& year, double& month, double& day, int given);
    static double poshlina(double price, CourtKind court);

    const std::vector<HolidayEntry>& holidays() const { return holidays_; }
    const std::vector<HolidayEntry>& working_days() const { return working_days_; }

private:
    std::vector<HolidayEntry> holidays_;
    std::vector<HolidayEntry> working_days_;
};
