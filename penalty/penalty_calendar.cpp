/*
 * Answers day-off and key-rate questions from tables filled once in the constructor. Key rates are
 * kept under day numbers, so both rate lookups are binary searches over one ascending list. Days
 * off come from a table per kept year; a day outside those years is put to the holiday calendar on
 * each call.
 */
#include "penalty/penalty_calendar.h"

#include <algorithm>

namespace {

int day_of_year(const CalcDate& day) {
    // Counting from 31 December of the year before makes 1 January day 1, the base on which the
    // kept years are indexed.
    return static_cast<int>(day_difference(CalcDate{31, 12, static_cast<std::int16_t>(day.year - 1)}, day));
}

constexpr CalcDate kFirstDay{1, 1, 1};

} // namespace

DayNumber day_number_of(const CalcDate& date) { return day_difference(kFirstDay, date); }

CalcDate date_of_day_number(DayNumber serial) {
    // The civil date of a day count, by 400-year eras counted from 1 March of year 0.
    const long z = serial + 306;  // 1.1.1 is day 306 after 1.3.0
    // Years start in March here, so a leap day comes last and month lengths follow one formula.
    // Serial 0 gives z 306, yoe 0, doy 306 and mp 10, hence day 1, month 1, and the year goes up
    // from 0 to 1.
    const long era = z / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

PenaltyCalendar::PenaltyCalendar(const Calcs& calcs, const std::vector<DatedRate>& key_rates) : calcs_(calcs) {
    kept_years_.reserve(kLastKeptYear - kFirstKeptYear + 1);
    for (int year = kFirstKeptYear; year <= kLastKeptYear; ++year)
        kept_years_.push_back(calcs.days_off_in_year(year, true));
    // Kept in the order given: the lookups need the rates ascending by date.
    for (const DatedRate& rate : key_rates)
        key_rates_.push_back({day_number_of(rate.from), percent_from_double(rate.percent)});
}

bool PenaltyCalendar::is_day_off(const CalcDate& day) const {
    if (day.year >= kFirstKeptYear && day.year <= kLastKeptYear)
        return kept_years_[day.year - kFirstKeptYear][day_of_year(day)];
    return calcs_.count_days(previous_day(day), day, DaysOffAndHolidays, true, false) == 1;
}

CalcDate PenaltyCalendar::working_day_from(const CalcDate& day) const {
    CalcDate found = day;
    // A run of days off is never longer than the longest holidays; a month ends any doubt.
    for (int guard = 0; guard < 31 && is_day_off(found); ++guard)
        found = next_day(found);
    return found;
}

std::optional<PercentE4> PenaltyCalendar::key_rate_on(DayNumber day) const {
    // Finds the first rate that starts after the day, so the one before it is in force, even on
    // its own first day.
    const auto after = std::upper_bound(key_rates_.begin(), key_rates_.end(), day,
                                        [](DayNumber d, const KeyRate& rate) { return d < rate.from; });
    if (after == key_rates_.begin())
        return std::nullopt;
    return std::prev(after)->percent;
}

std::optional<DayNumber> PenaltyCalendar::next_key_change(DayNumber day) const {
    const auto after = std::upper_bound(key_rates_.begin(), key_rates_.end(), day,
                                        [](DayNumber d, const KeyRate& rate) { return d < rate.from; });
    if (after == key_rates_.end())
        return std::nullopt;
    return after->from;
}
