#include "penalty/penalty_calendar.h"

#include "calendar/calcs.h"

#include <algorithm>

namespace {

int day_of_year(const CalcDate& day) {
    return static_cast<int>(day_difference(CalcDate{31, 12, static_cast<std::int16_t>(day.year - 1)}, day));
}

bool before(const CalcDate& a, const CalcDate& b) { return compare_dates(a, b) < 0; }

} // namespace

PenaltyCalendar::PenaltyCalendar(const Calcs& calcs, const std::vector<DatedRate>& key_rates) : calcs_(calcs) {
    kept_years_.reserve(kLastKeptYear - kFirstKeptYear + 1);
    for (int year = kFirstKeptYear; year <= kLastKeptYear; ++year)
        kept_years_.push_back(days_off_of(calcs, year));
    for (const DatedRate& rate : key_rates)
        key_rates_.push_back({rate.from, percent_from_double(rate.percent)});
}

PenaltyCalendar::YearDays PenaltyCalendar::days_off_of(const Calcs& calcs, int year) {
    // A day is a day off when the one-day span that ends on it holds one.
    YearDays days;
    CalcDate day{1, 1, static_cast<std::int16_t>(year)};
    for (int n = 1; day.year == year; ++n, day = next_day(day))
        days[n] = calcs.count_days(previous_day(day), day, DaysOffAndHolidays, true, false) == 1;
    return days;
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

std::optional<PercentE4> PenaltyCalendar::key_rate_on(const CalcDate& day) const {
    const auto after = std::upper_bound(key_rates_.begin(), key_rates_.end(), day,
                                        [](const CalcDate& d, const KeyRate& rate) { return before(d, rate.from); });
    if (after == key_rates_.begin())
        return std::nullopt;
    return std::prev(after)->percent;
}

std::optional<CalcDate> PenaltyCalendar::next_key_change(const CalcDate& day) const {
    const auto after = std::upper_bound(key_rates_.begin(), key_rates_.end(), day,
                                        [](const CalcDate& d, const KeyRate& rate) { return before(d, rate.from); });
    if (after == key_rates_.end())
        return std::nullopt;
    return after->from;
}
