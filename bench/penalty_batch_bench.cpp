// A penalty batch of utility accounts, each with 36 monthly charges (2022 to 2024) and 30 part
// payments, under the housing rules with the shipped calendar and key rates: the whole batch on
// 1, 2, 4, 8 threads and one per core, against reading the same two tables account by account.
// Goal: 100,000 accounts on every core within 2x the reading, and the time falling with the cores.
#include "bench/bench_support.h"

#include "penalty/penalty_batch.h"
#include "penalty/penalty_calendar.h"
#include "rates/rate_tables.h"
#include "settings/data_files.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

// The two tables of a batch of that many accounts, written once per size into the temporary folder.
struct Tables {
    std::filesystem::path debts;
    std::filesystem::path payments;
    ~Tables() {
        std::error_code ignored;
        std::filesystem::remove(debts, ignored);
        std::filesystem::remove(payments, ignored);
    }
};

const Tables& tables(std::size_t accounts) {
    static std::map<std::size_t, Tables> made;
    if (const auto found = made.find(accounts); found != made.end())
        return found->second;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "tallimo-penalty-bench-" + std::to_string(::getpid()) + "-" + std::to_string(accounts);
    Tables& t = made[accounts];
    t.debts = folder / (stem + "-debts.csv");
    t.payments = folder / (stem + "-payments.csv");
    std::FILE* debts = std::fopen(t.debts.c_str(), "w");
    std::FILE* payments = std::fopen(t.payments.c_str(), "w");
    std::fputs("account;date;amount;document\n", debts);
    std::fputs("account;date;amount;document\n", payments);
    for (std::size_t a = 1; a <= accounts; ++a) {
        const unsigned seed = static_cast<unsigned>(a * 2654435761u);
        for (int m = 0; m < 36; ++m) {
            const int month = m % 12 + 1, year = 2022 + m / 12;
            // Charged for the month, due by the 10th of the next one.
            std::fprintf(debts, "%zu;10.%d.%d;%u,%02u;%d-%d\n", 100000 + a, month % 12 + 1, year + month / 12,
                         3000 + (seed >> (m % 16)) % 4000, (seed + m) % 100, month, year);
        }
        for (int p = 0; p < 30; ++p) {
            const int day_of_run = 20 + p * 36 + static_cast<int>((seed >> (p % 8)) % 20);  // about every five weeks
            const int year = 2022 + day_of_run / 360, month = day_of_run % 360 / 30 + 1, day = day_of_run % 30 + 1;
            std::fprintf(payments, "%zu;%d.%d.%d;%u.00;\n", 100000 + a, month == 2 && day > 28 ? 28 : day, month, year,
                         2500 + (seed >> (p % 16)) % 4500);
        }
    }
    std::fclose(debts);
    std::fclose(payments);
    return t;
}

struct Setting {
    RateTables rates;
    PenaltyRules rules;
    std::unique_ptr<PenaltyCalendar> calendar;
};

const Setting* housing() {
    static const Setting* setting = [] () -> const Setting* {
        const Calcs* calcs = russian_calendar();
        if (!calcs)
            return nullptr;
        static Setting s;
        s.rates.read_rates_file(shipped_data_file(L"rate_ru.txt"));
        s.rules = read_penalty_rules(shipped_data_file(kPenaltyRulesFile));
        if (!s.rules.find("housing") || s.rates.key_rates.empty())
            return nullptr;
        s.calendar = std::make_unique<PenaltyCalendar>(*calcs, s.rates.key_rates);
        return &s;
    }();
    return setting;
}

std::FILE* open(const std::filesystem::path& path) { return std::fopen(path.c_str(), "rb"); }

void read_tables(benchmark::State& state) {
    const Tables& t = tables(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        PenaltyTable debts(open(t.debts), L"debts");
        PenaltyTable payments(open(t.payments), L"payments");
        PenaltyAccounts accounts(debts, payments);
        PenaltyAccount account;
        std::size_t rows = 0;
        while (accounts.next(account)) {
            read_account_rows(account);
            rows += account.debts.size() + account.payments.size();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["accounts"] = static_cast<double>(state.range(0));
}

void batch(benchmark::State& state) {
    const Setting* setting = housing();
    if (!setting) {
        state.SkipWithError("the shipped rates or penalty rules did not load");
        return;
    }
    const Tables& t = tables(static_cast<std::size_t>(state.range(0)));
    BatchSettings settings;
    settings.rules = setting->rules.find("housing");
    settings.calendar = setting->calendar.get();
    settings.end_date = CalcDate{30, 6, 2025};
    settings.threads = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        PenaltyTable debts(open(t.debts), L"debts");
        PenaltyTable payments(open(t.payments), L"payments");
        PenaltyAccounts accounts(debts, payments);
        // The result lines as the command line writes them, kept from the optimiser.
        std::size_t bytes = 0;
        const BatchCounts counts = run_penalty_batch(accounts, settings, [&](const BatchOutcome& o) {
            std::string line = o.account;
            for (const Kopecks k : {o.result.total_debt, o.result.paid, o.result.left, o.result.penalty})
                line += ';' + kopecks_text(k);
            bytes += line.size();
        });
        if (counts.skipped)
            state.SkipWithError("an account was skipped");
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["accounts"] = static_cast<double>(state.range(0));
}

const bool registered = [] {
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    for (const long accounts : {1'000L, 100'000L}) {
        benchmark::RegisterBenchmark("penalty_read_tables", read_tables)
            ->Args({accounts})
            ->ArgNames({"accounts"})
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        std::set<long> counts{cores};
        for (const long threads : {1L, 2L, 4L, 8L})
            if (threads < cores)
                counts.insert(threads);
        for (const long threads : counts)
            benchmark::RegisterBenchmark("penalty_batch", batch)
                ->Args({accounts, threads})
                ->ArgNames({"accounts", "threads"})
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
