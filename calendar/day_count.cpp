// The day count: calendar days, the two 360/30 methods, and the methods that need the days off of
// each year the period touches.
#include "calendar/calcs.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct MonthDay {
    int month;
    int day;
};

// Slots of a year's day-off list: every (month, day) with day 1 to 31 of months 1 to 12, in
// (month, day) order, and one slot after them for a day pushed past 31 December. Slots such as
// 30 February exist too, so that every (month, day) pair has its place, but no day off ever lands
// on one: weekends are real days, holidays on missing days are left out, and a holiday moved on
// past a month's last day goes to the first of the next month.
constexpr int kSlotsPerMonth = 31;
constexpr int kPastYearEnd = 12 * kSlotsPerMonth;
constexpr int kSlots = kPastYearEnd + 1;

constexpr int slot_of(int month, int day) { return (month - 1) * kSlotsPerMonth + (day - 1); }
constexpr MonthDay month_day_of(int slot) { return {slot / kSlotsPerMonth + 1, slot % kSlotsPerMonth + 1}; }
constexpr bool has_slot(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= kSlotsPerMonth; }

// The day after each slot, in a common and in a leap year: the next day of the month, or day 1 of
// the next month once the day reaches the month's length.
using SuccessorTable = std::array<std::int16_t, kSlots>;

const SuccessorTable& successors(bool leap) {
    static const auto tables = [] {
        std::array<SuccessorTable, 2> t{};
        for (int l = 0; l < 2; ++l) {
            const int year = l ? 2008 : 2009; // any leap and common year serve
            for (int slot = 0; slot < kPastYearEnd; ++slot) {
                const MonthDay md = month_day_of(slot);
                const int next = md.day + 1 <= days_in_month(year, md.month) ? slot + 1
                                 : md.month == 12                            ? kPastYearEnd
                                                                             : slot_of(md.month + 1, 1);
                t[l][slot] = static_cast<std::int16_t>(next);
            }
            t[l][kPastYearEnd] = kPastYearEnd;
        }
        return t;
    }();
    return tables[leap ? 1 : 0];
}

// The weekend days of a year as slots, for each weekday of 1 January, common or leap year, and
// one or two days off a week; made once, since every year is one of these 28.
using SlotSet = std::bitset<kSlots>;

const SlotSet& weekend_slots(int jan1, bool leap, bool two_days_off) {
    static const auto table = [] {
        std::array<SlotSet, 28> sets{};
        for (int index = 0; index < 28; ++index) {
            const int first_weekday = index / 4;
            const int year = index / 2 % 2 ? 2008 : 2009; // any leap and common year serve
            const bool both = index % 2;
            int slot_day = 0; // days of the year before the current month
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= days_in_month(year, month); ++day) {
                    const int weekday = (first_weekday + slot_day + day - 1) % 7;
                    if (weekday == 0 || (both && weekday == 6))
                        sets[index].set(slot_of(month, day));
                }
                slot_day += days_in_month(year, month);
            }
        }
        return sets;
    }();
    return table[jan1 * 4 + (leap ? 2 : 0) + (two_days_off ? 1 : 0)];
}

// The number of slots whose (month, day) is not later than the given pair.
int slots_up_to(const MonthDay& md) {
    if (md.month < 1)
        return 0;
    if (md.month > 12)
        return kPastYearEnd;
    return (md.month - 1) * kSlotsPerMonth + std::clamp(md.day, 0, kSlotsPerMonth);
}

bool by_first_year(const HolidayEntry& a, const HolidayEntry& b) { return a.first_year < b.first_year; }

bool by_date(const HolidayEntry& a, const HolidayEntry& b) {
    return std::tie(a.first_year, a.month, a.day) < std::tie(b.first_year, b.month, b.day);
}

// The entries of a list sorted by first year from the first one of `year` on.
std::size_t first_of_year(const std::vector<HolidayEntry>& sorted, int year) {
    return static_cast<std::size_t>(
        std::partition_point(sorted.begin(), sorted.end(), [year](const HolidayEntry& e) { return e.first_year < year; }) -
        sorted.begin());
}

} // namespace

void Calcs::index_calendar() {
    CountIndex index;
    for (const HolidayEntry& h : calendar_.holidays) {
        if (!has_slot(h.month, h.day) || h.first_year > h.last_year)
            continue;
        (h.first_year == h.last_year ? index.yearly_holidays : index.ranged_holidays).push_back(h);
    }
    for (const HolidayEntry& w : calendar_.working_days) {
        if (has_slot(w.month, w.day))
            index.working_days.push_back(w);
    }
    std::stable_sort(index.ranged_holidays.begin(), index.ranged_holidays.end(), by_first_year);
    std::stable_sort(index.yearly_holidays.begin(), index.yearly_holidays.end(), by_first_year);
    std::sort(index.working_days.begin(), index.working_days.end(), by_date);
    index_ = std::move(index);
}

// Where a count stands in the index: the next single-year holiday and the next working day, for
// the years of the count taken in ascending order.
struct Calcs::CountSpan {
    std::size_t next_yearly = 0;
    std::size_t next_working = 0;
};

class Calcs::DaysOff {
public:
    void start(bool leap, const SlotSet& weekends) {
        successors_ = &successors(leap);
        taken_ = weekends;
        hinted_.reset();
    }

    void make_working(int slot) { taken_.reset(slot); }

    // A holiday on `slot`: it moves on while the day is already a day off, and is dropped when
    // moved past 31 December.
    void add_holiday(int slot) {
        int free = slot;
        while (free != kPastYearEnd && taken_[free])
            free = successor(free);
        for (int s = slot; s != free;) {
            const int next = successor(s);
            hint_[s] = static_cast<std::int16_t>(free);
            hinted_.set(s);
            s = next;
        }
        if (free != kPastYearEnd)
            taken_.set(free);
    }

    int count() const { return static_cast<int>(taken_.count()); }
    bool is_off(int slot) const { return taken_[slot]; }

    // The days off in the slots from `low` up to, not including, `high`.
    int count_slots(int low, int high) const {
        if (high <= low)
            return 0;
        return static_cast<int>(((taken_ >> low) << (kSlots - (high - low))).count());
    }

private:
    int successor(int slot) const { return hinted_[slot] ? hint_[slot] : (*successors_)[slot]; }

    const SuccessorTable* successors_ = nullptr;
    SlotSet taken_;
    SlotSet hinted_;
    std::array<std::int16_t, kSlots> hint_; // read only where hinted_ is set
};

// Called for the years of a count in ascending order.
void Calcs::build_days_off(int year, bool two_days_off, CountSpan& span, DaysOff& days_off) const {
    const int jan1 = day_of_week(CalcDate{1, 1, static_cast<std::int16_t>(year)});
    const bool leap = is_leap_year(year);
    days_off.start(leap, weekend_slots(jan1, leap, two_days_off));

    // A weekend day made a working day by decree is no day off; a holiday may still fall on it.
    const auto& working = index_.working_days;
    for (; span.next_working < working.size() && working[span.next_working].first_year <= year; ++span.next_working) {
        const HolidayEntry& w = working[span.next_working];
        if (w.first_year == year)
            days_off.make_working(slot_of(w.month, w.day));
    }

    // The holidays in force this year. Where each one lands depends on the order they are placed
    // in, but the set of days they make off does not: every holiday takes the first free day of
    // the same chain of days, whatever came before it. So they are taken by the years they cover.
    // A holiday on a day its month lacks that year (29 February of a common year, 31 April) marks
    // no day: counting a day that does not exist would take a real working day off the count.
    const auto add_if_real = [&](const HolidayEntry& h) {
        if (h.day <= days_in_month(year, h.month))
            days_off.add_holiday(slot_of(h.month, h.day));
    };
    for (const HolidayEntry& h : index_.ranged_holidays) {
        if (h.first_year > year)
            break;
        if (h.last_year >= year)
            add_if_real(h);
    }
    const auto& yearly = index_.yearly_holidays;
    for (; span.next_yearly < yearly.size() && yearly[span.next_yearly].first_year <= year; ++span.next_yearly) {
        const HolidayEntry& h = yearly[span.next_yearly];
        if (h.first_year == year)
            add_if_real(h);
    }
}

Calcs::YearDaysOff Calcs::days_off_in_year(int year, bool two_days_off) const {
    CountSpan span{first_of_year(index_.yearly_holidays, year), first_of_year(index_.working_days, year)};
    DaysOff days_off;
    build_days_off(year, two_days_off, span, days_off);
    YearDaysOff days;
    int day_of_year = 1;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= days_in_month(year, month); ++day, ++day_of_year)
            days[day_of_year] = days_off.is_off(slot_of(month, day));
    return days;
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

    CountSpan span{first_of_year(index_.yearly_holidays, s.year), first_of_year(index_.working_days, s.year)};

    // Days off after the start and on or before the end: in the first year the slots after the
    // start's (month, day), in the last year those up to the end's, whole years in between.
    const int after_start = slots_up_to({s.month, s.day});
    const int up_to_end = slots_up_to({end.month, end.day});
    DaysOff days_off;
    int days_off_count = 0;
    for (int year = s.year; year <= end.year; ++year) {
        build_days_off(year, two_days_off, span, days_off);
        if (year == s.year || year == end.year)
            days_off_count += days_off.count_slots(year == s.year ? after_start : 0,
                                                   year == end.year ? up_to_end : kPastYearEnd);
        else
            days_off_count += days_off.count();
    }
    return method == DaysOffAndHolidays ? days_off_count : days - days_off_count;
}
