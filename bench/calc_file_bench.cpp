// Saving and opening a summary calculation file of up to 100,000 records, next to writing and
// reading the very same bytes line by line with plain fputs and fgets. The files go to a
// temporary folder of this run, on the disk that holds the system's temporary files.
#include "bench/bench_support.h"

#include "files/calc_files.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

class TempFolder {
public:
    TempFolder()
    {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern = (temp / "tallimo-bench-XXXXXX").string();
        if (!error && mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

TempFolder& folder()
{
    static TempFolder f;
    return f;
}

RateTables bench_rates()
{
    RateTables rates;
    rates.refinancing_rates = {7.75};
    rates.vat_rates = {20.0};
    return rates;
}

// A summary calculation of `count` records with VAT included, saved once as its own file; the
// file's lines are kept for the plain writes and reads.
struct SampleFile {
    ComplexCalc calc;
    std::wstring path;
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    bool ok = false;
};

const SampleFile& sample(std::size_t count)
{
    // Kept until the process ends and never destroyed: by then the allocator of the records'
    // counts may already be gone.
    static auto& samples = *new std::map<std::size_t, SampleFile>;
    auto [it, made] = samples.try_emplace(count);
    SampleFile& s = it->second;
    if (!made || !folder().ok())
        return s;
    s.calc.reset(bench_rates());
    s.calc.settings.nds_enable = true;
    s.calc.settings.nds_percent = 20.0;
    s.calc.settings.cond = WorkingDays;
    for (const DebtRecord& r : debt_history(count))
        s.calc.records.append(r);
    s.calc.end_date = s.calc.records.last().date;
    const std::filesystem::path path = folder().file("sample-" + std::to_string(count) + ".kbx");
    s.path = path.wstring();
    if (write_complex_calc(s.path, s.calc) != IO_Error::Success)
        return s;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return s;
    char line[1224];
    while (std::fgets(line, sizeof line, file)) {
        s.lines.emplace_back(line);
        s.bytes += s.lines.back().size();
    }
    std::fclose(file);
    s.ok = s.lines.size() == 8 + 9 * count;
    return s;
}

// Runs `body` once per iteration over the sample file of state.range(0) records.
template <class Body>
void over_sample(benchmark::State& state, Body body)
{
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const SampleFile& s = sample(count);
    if (!s.ok) {
        state.SkipWithError("the sample file could not be made");
        return;
    }
    for (auto _ : state) {
        if (!body(s)) {
            state.SkipWithError("the file operation failed");
            return;
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.bytes));
}

void kbx_write(benchmark::State& state)
{
    const std::wstring path = folder().file("kbx-write.kbx").wstring();
    over_sample(state, [&](const SampleFile& s) { return write_complex_calc(path, s.calc) == IO_Error::Success; });
}

void kbx_read(benchmark::State& state)
{
    const RateTables rates = bench_rates();
    ComplexCalc calc;
    over_sample(state, [&](const SampleFile& s) {
        return read_complex_calc(s.path, calc, rates) == IO_Error::Success && calc.records.size() == s.calc.records.size();
    });
}

void fputs_write(benchmark::State& state)
{
    const std::string path = folder().file("fputs-write.kbx").string();
    over_sample(state, [&](const SampleFile& s) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file)
            return false;
        for (const std::string& line : s.lines)
            std::fputs(line.c_str(), file);
        return std::fclose(file) == 0;
    });
}

void fgets_read(benchmark::State& state)
{
    over_sample(state, [&](const SampleFile& s) {
        std::FILE* file = std::fopen(std::filesystem::path(s.path).c_str(), "r");
        if (!file)
            return false;
        char line[1224];
        std::size_t lines = 0;
        while (std::fgets(line, sizeof line, file))
            ++lines;
        benchmark::DoNotOptimize(line);
        std::fclose(file);
        return lines == s.lines.size();
    });
}

const bool registered = [] {
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> runs[] = {
        {"kbx_write", kbx_write}, {"fputs_write", fputs_write}, {"kbx_read", kbx_read}, {"fgets_read", fgets_read}};
    for (const auto& [name, fn] : runs) {
        benchmark::RegisterBenchmark(name, fn)
            ->RangeMultiplier(10)
            ->Range(1'000, 100'000)
            ->ArgName("records")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime() // the flush to the disk waits without using the processor
            ->Complexity(benchmark::oN);
    }
    return true;
}();

} // namespace
