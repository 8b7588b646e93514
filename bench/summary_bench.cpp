// The summary computation over 10, 1,000 and 100,000 debt records by each day-count method, with
// the shipped Russian calendar. It runs in full after every change, so 1,000 records by working
// days should take less than one screen refresh (16 ms); the fit shows how it grows.
#include "bench/bench_support.h"

#include "summary/summary_calc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void compute(benchmark::State& state, int method)
{
    const Calcs* calcs = russian_calendar();
    if (!calcs) {
        state.SkipWithError("data/holidays_ru.txt did not load");
        return;
    }
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    Records records;
    for (const DebtRecord& r : debt_history(count))
        records.append(r);
    // The calculation runs a month past the last change, with VAT taken out of every amount.
    CalcDate end_date = records.last().date;
    for (int d = 0; d < 30; ++d)
        end_date = next_day(end_date);
    for (auto _ : state) {
        SummaryTotals totals = compute_summary(records, 20.0, method, true, true, end_date, *calcs);
        benchmark::DoNotOptimize(totals);
    }
    state.SetComplexityN(state.range(0));
    state.counters["records"] = static_cast<double>(count);
}

const bool registered = [] {
    for (const DayCountMethodName& m : kMethods) {
        benchmark::RegisterBenchmark((std::string("compute_summary/") + m.name).c_str(), compute, m.code)
            ->Arg(10)
            ->Arg(1'000)
            ->Arg(100'000)
            ->ArgName("records")
            ->Unit(benchmark::kMicrosecond)
            ->Complexity(benchmark::oN);
    }
    return true;
}();

} // namespace
