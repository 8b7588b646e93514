// What a penalty calculation looks up by date: whether a day is a day off (to move a due date
// that falls on one) and the key rate in force on a day. Made once and only read afterwards, so
// any number of calculations may share it at once.
#pragma once

#include "calendar/calc_date.h"
#include "calendar/calcs.h"
#include "penalty/kopecks.h"
#include "rates/rate_tables.h"

#include <optional>
#include <vector>

// Days as numbers counted from 1.1.1, so that a calculation finds where a stretch ends by arithmetic.
using DayNumber = long;
DayNumber day_number_of(const CalcDate& date);
CalcDate date_of_day_number(DayNumber day);

class PenaltyCalendar {
public:
    // The days off of the holiday calendar (a five-day week) and the rates file's dated key
    // rates. The calendar is asked once per year and kept; calcs must outlive this object.
    PenaltyCalendar(const Calcs& calcs, const std::vector<DatedRate>& key_rates);

    bool is_day_off(const CalcDate& day) const;
    // The day itself when it is a working day, else the next working day.
    CalcDate working_day_from(const CalcDate& day) const;

    // The key rate in force on a day; none before the table's first rate.
    std::optional<PercentE4> key_rate_on(DayNumber day) const;
    // The first day after `day` on which the key rate changes; none when it never changes again.
    std::optional<DayNumber> next_key_change(DayNumber day) const;

private:
    struct KeyRate {
        DayNumber from;
        PercentE4 percent;
    };
    static constexpr int kFirstKeptYear = 1990;
    static constexpr int kLastKeptYear = 2060;

    const Calcs& calcs_;
    std::vector<Calcs::YearDaysOff> kept_years_;  // by day of the year, from 1
    std::vector<KeyRate> key_rates_;
};
