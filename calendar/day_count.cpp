// The day count: calendar days, the two 360/30 methods, and the methods that need the days off of
// each year the period touches.
#include "calendar/calcs.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>

namespace {

// A (month, day) pair as the day-off lists compare them.
struct MonthDay {
    int month;
    int day;
    friend auto operator<=>(const MonthDay&, const MonthDay&) = default;
};

// Slots of a year's day-off list: every (month, day) with day 1 to 31 of months 1 to 12, in
// (month, day) order, and one slot after them for a day pushed past 31 December. Slots such as
// 30 February exist too: a holiday entry for such a day stays where it is, between the last day of
// the month and the first of the next.
constexpr int kSlotsPerMonth = 31;
constexpr int kPastYearEnd = 12 * kSlotsPerMonth;
constexpr int kSlots = kPastYearEnd + 1;

constexpr int slot_of(int month, int day) { return (month - 1) * kSlotsPerMonth + (day - 1); }
constexpr MonthDay month_day_of(int slot) { return {slot / kSlotsPerMonth + 1, slot % kSlotsPerMonth + 1}; }
constexpr bool has_slot(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= kSlotsPerMonth; }

// The day after a slot: the next day of the month, or day 1 of the next month once the day
// reaches the month's length.
int next_slot(int year, int slot) {
    const MonthDay md = month_day_of(slot);
    if (md.day + 1 <= days_in_month(year, md.month))
        return slot + 1;
    return md.month == 12 ? kPastYearEnd : slot_of(md.month + 1, 1);
}

// A weekend day made a working day, as the working-days list names it.
struct WorkingDay {
    int year;
    int month;
    int day;
    friend auto operator<=>(const WorkingDay&, const WorkingDay&) = default;
};

} // namespace

// What one count needs of the holiday calendar, taken once per count: the holidays that apply in
// some year of the period (in file order), and the working days of those years, sorted.
struct Calcs::CountSpan {
    std::vector<HolidayEntry> holidays;
    std::vector<WorkingDay> working_days;
};

// The set of days off of one year, held as slots. A taken slot keeps a hint towards the first
// free slot after it, so a holiday that moves on past a run of days off finds its day in near
// constant time however many entries the file holds.
class Calcs::DaysOff {
public:
    void reset() {
        taken_.fill(false);
        count_ = 0;
    }

    bool taken(int slot) const { return taken_[slot]; }

    void take(int year, int slot) {
        taken_[slot] = true;
        hint_[slot] = next_slot(year, slot);
        ++count_;
    }

    // The first slot at or after `slot` that is not a day off, moving on the way a holiday does.
    int first_free(int slot) {
        int free = slot;
        while (free != kPastYearEnd && taken_[free])
            free = hint_[free];
        for (int s = slot; s != free;) {
            const int next = hint_[s];
            hint_[s] = free;
            s = next;
        }
        return free;
    }

    int count() const { return count_; }

    // The days off after `after` (when given) and on or before `up_to` (when given).
    int count_between(const MonthDay* after, const MonthDay* up_to) const {
        int n = 0;
        for (int slot = 0; slot < kPastYearEnd; ++slot) {
            if (!taken_[slot])
                continue;
            const MonthDay md = month_day_of(slot);
            if ((after && md <= *after) || (up_to && md > *up_to))
                continue;
            ++n;
        }
        return n;
    }

private:
    std::array<bool, kSlots> taken_{};
    std::array<std::int16_t, kSlots> hint_{};
    int count_ = 0;
};

void Calcs::build_days_off(int year, bool two_days_off, const CountSpan& span, DaysOff& days_off) const {
    days_off.reset();

    // The weekend days of the year that no decree made working days.
    std::array<bool, kSlots> working{};
    const auto first = std::partition_point(span.working_days.begin(), span.working_days.end(),
                                            [year](const WorkingDay& w) { return w.year < year; });
    const auto last = std::partition_point(first, span.working_days.end(),
                                           [year](const WorkingDay& w) { return w.year <= year; });
    for (auto it = first; it != last; ++it)
        if (has_slot(it->month, it->day))
            working[slot_of(it->month, it->day)] = true;

    const int jan1 = day_of_week(CalcDate{1, 1, static_cast<std::int16_t>(year)});
    const int days_in_year = is_leap_year(year) ? 366 : 365;
    const int weekend_days[2] = {0, 6};
    std::array<int, 13> month_start{};
    for (int m = 1; m <= 12; ++m)
        month_start[m] = m == 1 ? 0 : month_start[m - 1] + days_in_month(year, m - 1);
    for (int i = 0; i < (two_days_off ? 2 : 1); ++i) {
        int month = 1;
        for (int day_of_year = (weekend_days[i] - jan1 + 7) % 7; day_of_year < days_in_year; day_of_year += 7) {
            while (month < 12 && day_of_year >= month_start[month + 1])
                ++month;
            const int slot = slot_of(month, day_of_year - month_start[month] + 1);
            if (!working[slot])
                days_off.take(year, slot);
        }
    }

    // Holidays in file order; one that falls on a day off moves on to the next day that is not
    // one yet, and one pushed past 31 December is dropped.
    for (const HolidayEntry& h : span.holidays) {
        if (year < h.first_year || year > h.last_year)
            continue;
        const int slot = days_off.first_free(slot_of(h.month, h.day));
        if (slot != kPastYearEnd)
            days_off.take(year, slot);
    }
}

int Calcs::count_days(const CalcDate& start, const CalcDate& end, int method, bool two_days_off,
                      bool include_first_day) const {
    // The first day is counted by moving the start back one day and counting as usual.
    const CalcDate s = include_first_day ? previous_day(start) : start;
    if (compare_dates(s, end) >= 0)
        return method == CalendarDays && include_first_day ? 1 : 0;

    if (method == American360 || method == European360) {
        int d1 = s.day, m1 = s.month, y1 = s.year;
        int d2 = end.day, m2 = end.month, y2 = end.year;
        if (d1 == 31)
            d1 = 30;
        if (d2 == 31) {
            if (method == European360 || d1 >= 30) {
                d2 = 30;
            } else {
                d2 = 1;
                if (++m2 == 13) {
                    m2 = 1;
                    ++y2;
                }
            }
        }
        return 360 * (y2 - y1) + 30 * (m2 - m1) + (d2 - d1);
    }

    const int days = static_cast<int>(day_difference(s, end));
    if (method != DaysOffAndHolidays && method != WorkingDays)
        return days;

    CountSpan span;
    for (const HolidayEntry& h : calendar_.holidays) {
        // An entry naming no day of any month marks no day.
        if (has_slot(h.month, h.day) && h.first_year <= end.year && h.last_year >= s.year)
            span.holidays.push_back(h);
    }
    for (const HolidayEntry& w : calendar_.working_days) {
        if (w.first_year >= s.year && w.first_year <= end.year)
            span.working_days.push_back({w.first_year, w.month, w.day});
    }
    std::sort(span.working_days.begin(), span.working_days.end());

    const MonthDay after{s.month, s.day};
    const MonthDay up_to{end.month, end.day};
    DaysOff days_off;
    int days_off_count = 0;
    for (int year = s.year; year <= end.year; ++year) {
        build_days_off(year, two_days_off, span, days_off);
        const bool first_year = year == s.year;
        const bool last_year = year == end.year;
        days_off_count += first_year || last_year
                              ? days_off.count_between(first_year ? &after : nullptr, last_year ? &up_to : nullptr)
                              : days_off.count();
    }
    return method == DaysOffAndHolidays ? days_off_count : days - days_off_count;
}

int Calcs::count_days(const SYSTEMTIME& start, const SYSTEMTIME& end, int method, bool two_days_off,
                      bool include_first_day) const {
    return count_days(from_system_time(start), from_system_time(end), method, two_days_off, include_first_day);
}
