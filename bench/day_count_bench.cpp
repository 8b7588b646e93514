// The day count over periods of 1, 10 and 100 years with the shipped Russian calendar, next to the
// plain way of counting: a walk over every day of the period with a weekday test. The working-day
// methods build one day-off list per year spanned, so they should grow with the years and stay
// below the walk, which grows with the days.
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const CalcDate kStart{15, 3, 1995};
const int kSpans[] = {1, 10, 100};

// Counts the period by the method on every iteration; the count itself is kept as a counter.
void time_count(benchmark::State& state, int method, const CalcDate& start, const CalcDate& end,
                bool include_first_day)
{
    const Calcs* calcs = russian_calendar();
    if (!calcs) {
        state.SkipWithError("data/holidays_ru.txt did not load");
        return;
    }
    for (auto _ : state) {
        int days = calcs->count_days(start, end, method, true, include_first_day);
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = calcs->count_days(start, end, method, true, include_first_day);
}

void count_days(benchmark::State& state, int method)
{
    time_count(state, method, kStart, years_after(kStart, static_cast<int>(state.range(0))), false);
}

// Saturdays and Sundays after the start and on or before the end, one day at a time. The date,
// the month's length and the weekday are stepped along, so each day costs little more than its
// own test.
int weekend_days_by_walk(const CalcDate& start, const CalcDate& end)
{
    int day = start.day, month = start.month, year = start.year;
    int month_length = days_in_month(year, month);
    int weekday = day_of_week(start);
    int weekend_days = 0;
    while (year < end.year || (year == end.year && (month < end.month || (month == end.month && day < end.day)))) {
        if (++day > month_length) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
            month_length = days_in_month(year, month);
        }
        weekday = weekday == 6 ? 0 : weekday + 1;
        if (weekday == 0 || weekday == 6)
            ++weekend_days;
    }
    return weekend_days;
}

// The walk over the period on every iteration. The start passes through DoNotOptimize so that
// the compiler cannot work the count out once for all iterations.
void time_walk(benchmark::State& state, const CalcDate& first, const CalcDate& end)
{
    CalcDate start = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(start);
        int days = weekend_days_by_walk(start, end);
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = weekend_days_by_walk(first, end);
}

void day_walk(benchmark::State& state)
{
    time_walk(state, kStart, years_after(kStart, static_cast<int>(state.range(0))));
}

// The whole range of dates, 1.1.1 to 31.12.9999: the longest period a picker can give, counted
// while the user waits for the window to answer.
const CalcDate kFirstDay{1, 1, 1};
const CalcDate kLastDay{31, 12, 9999};

void count_whole_range(benchmark::State& state, int method)
{
    time_count(state, method, kFirstDay, kLastDay, true);
}

void walk_whole_range(benchmark::State& state)
{
    time_walk(state, kFirstDay, kLastDay);
}

// Registered per method, each with the walk's spans, so every figure has its baseline in the run.
const bool registered = [] {
    auto spans = [](benchmark::internal::Benchmark* b) {
        for (int years : kSpans)
            b->Arg(years);
        b->ArgName("years");
    };
    spans(benchmark::RegisterBenchmark("day_walk", day_walk));
    for (const DayCountMethodName& m : kMethods)
        spans(benchmark::RegisterBenchmark((std::string("count_days/") + m.name).c_str(), count_days, m.code));
    benchmark::RegisterBenchmark("day_walk_whole_range", walk_whole_range);
    for (const DayCountMethodName& m : kMethods)
        benchmark::RegisterBenchmark((std::string("count_days_whole_range/") + m.name).c_str(), count_whole_range, m.code);
    return true;
}();

} // namespace
