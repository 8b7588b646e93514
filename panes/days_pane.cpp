#include "panes/days_pane.h"

#include "calendar/calcs.h"

namespace {

void take(DaysCalc& into, const DaysChoice& choice) {
    if (choice.cond) into.cond = *choice.cond;
    into.calc_first_day = choice.calc_first_day;
    into.calc_Saturday = choice.calc_Saturday;
    into.start_date = choice.start_date;
    into.end_date = choice.end_date;
}

// Whether two records hold the same inputs of a count (the first-day option's enabling is the
// program's, never the user's).
bool same_inputs(const DaysCalc& a, const DaysCalc& b) {
    return compare_dates(a.start_date, b.start_date) == 0 && compare_dates(a.end_date, b.end_date) == 0 &&
           a.calc_first_day == b.calc_first_day && a.calc_Saturday == b.calc_Saturday && a.cond == b.cond;
}

}  // namespace

std::int32_t shown_method(std::int32_t cond) {
    switch (cond) {
    case CalendarDays:
    case American360:
    case European360:
    case DaysOffAndHolidays:
    case WorkingDays: return cond;
    default: return CalendarDays;
    }
}

bool week_kind_applies(const std::optional<std::int32_t>& checked) {
    return !checked || (*checked != American360 && *checked != European360);
}

void DaysPane::filled(const DaysChoice& choice) {
    shown_ = calc_;
    take(shown_, choice);
}

std::wstring DaysPane::calculate(const DaysChoice& choice, const Calcs& calcs) {
    take(calc_, choice);
    count(calcs);
    shown_ = calc_;
    return result_text();
}

void DaysPane::count(const Calcs& calcs) {
    calc_.result = calcs.count_days(calc_.start_date, calc_.end_date, calc_.cond, calc_.calc_Saturday, calc_.calc_first_day);
}

bool DaysPane::user_changed(const DaysChoice& choice) {
    DaysCalc now = shown_;
    take(now, choice);
    const bool changed = !same_inputs(now, shown_);
    shown_ = now;
    return changed;
}
