// tallimo-cli on a summary calculation of 100,000 records, as a whole process writing to
// /dev/null: `open` as text and as JSON, and `fill-key-rate` with 1/300 of the key rate. Each is
// measured next to the engine's own work on the same file in this process: reading and computing
// it for `open`, and reading, filling, computing and saving it for `fill-key-rate`. What the
// command adds beyond that is its output.
#include "bench/bench_support.h"
#include "bench/child_process.h"

#include "files/calc_files.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"
#include "summary/key_rate_fill.h"
#include "summary/summary_calc.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kRecords = 100'000;

// The sample file, and the key rates the command reads from the shipped Russian rates file.
struct Sample {
    SandboxFolder folder;
    std::string path;
    std::string filled_path;
    RateTables rates;
    bool ok = false;

    Sample()
    {
        if (!folder.ok() || !russian_calendar())
            return;
        path = (folder.path() / "claim.kbx").string();
        filled_path = (folder.path() / "filled.kbx").string();
        ComplexCalc calc;
        // From 2014 on, where the key rate table has a rate for every day.
        for (DebtRecord r : debt_history(kRecords)) {
            r.date = years_after(r.date, 14);
            calc.records.append(r);
        }
        calc.end_date = years_after(calc.records[calc.records.size() - 1].date, 1);
        ok = write_complex_calc(std::wstring(path.begin(), path.end()), calc) == IO_Error::Success &&
             (rates.read_rates_file(rates_file_path(true)), !rates.key_rates.empty());
    }
};

const Sample& sample()
{
    // Kept until the process ends and never destroyed: by then the allocator of the records'
    // counts may already be gone.
    static const Sample& s = *new Sample;
    return s;
}

void engine_read_compute(benchmark::State& state)
{
    const Sample& s = sample();
    if (!s.ok) {
        state.SkipWithError("no sample file");
        return;
    }
    ComplexCalc calc;
    for (auto _ : state) {
        if (read_complex_calc(std::wstring(s.path.begin(), s.path.end()), calc, s.rates) != IO_Error::Success) {
            state.SkipWithError("the sample did not read");
            return;
        }
        benchmark::DoNotOptimize(compute_summary(calc, *russian_calendar()));
    }
}

void engine_fill(benchmark::State& state)
{
    const Sample& s = sample();
    if (!s.ok) {
        state.SkipWithError("no sample file");
        return;
    }
    KeyRateFillOptions options;
    options.kind = KeyRateFillOptions::Kind::DailyFraction;
    ComplexCalc calc;
    for (auto _ : state) {
        const bool done = read_complex_calc(std::wstring(s.path.begin(), s.path.end()), calc, s.rates) == IO_Error::Success &&
                          fill_key_rate_periods(calc, s.rates.key_rates, options).status == KeyRateFillStatus::Filled;
        benchmark::DoNotOptimize(compute_summary(calc, *russian_calendar()));
        if (!done || write_complex_calc(std::wstring(s.filled_path.begin(), s.filled_path.end()), calc) != IO_Error::Success) {
            state.SkipWithError("the sample did not fill");
            return;
        }
    }
}

void command(benchmark::State& state, std::vector<std::string> arguments)
{
    const Sample& s = sample();
    if (!s.ok) {
        state.SkipWithError("no sample file");
        return;
    }
    std::vector<std::string> command_line{TALLIMO_CLI_PATH};
    for (std::string& a : arguments)
        command_line.push_back(a == "FILE" ? s.path : a == "OUT" ? s.filled_path : a);
    const std::vector<std::string> environment = s.folder.environment({});
    // The child's peak memory is not taken from here: a child spawned from this process, which
    // holds the sample's records, starts out counted at this process's size.
    for (auto _ : state) {
        if (run_to_end(command_line, environment).max_rss_kb < 0) {
            state.SkipWithError("the command failed");
            return;
        }
    }
}

}  // namespace

BENCHMARK(engine_read_compute)->Name("cli/engine_read_compute")->Unit(benchmark::kMillisecond);
BENCHMARK(engine_fill)->Name("cli/engine_read_fill_compute_save")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, open_text, {"open", "FILE", "--law", "ru"})
    ->Name("cli/open_text")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, open_json, {"open", "FILE", "--law", "ru", "--json"})
    ->Name("cli/open_json")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, fill_key_rate, {"fill-key-rate", "FILE", "--output", "OUT", "--kind", "1/300", "--law", "ru"})
    ->Name("cli/fill_key_rate")->UseRealTime()->Unit(benchmark::kMillisecond);
