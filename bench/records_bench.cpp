// Sorted insertion of up to 100,000 debt records, with the handles' reference counts from Loki's
// small-object allocator (as the summary calculation keeps them) and, for comparison in the same
// run, from the general heap one by one. Records come in date order (a history typed in as it
// happened: each lands at the end) or shuffled (each lands anywhere, moving the handles behind it).
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts from the general heap. Out of line, as the small-object allocator's calls into the Loki
// library are, so that both policies pay one call per allocation.
struct HeapCounts {
    [[gnu::noinline]] static std::uint32_t* allocate() { return new std::uint32_t; }
    [[gnu::noinline]] static void release(std::uint32_t* count) { delete count; }
};

template <class P>
using HeapRefCounted = CountedBy<HeapCounts>::Policy<P>;

// The list's insertion with another count policy: the same upper-bound search by date and the
// same move of the handles behind the insertion point.
template <template <class> class Ownership>
class HandleList {
public:
    using Handle = Loki::SmartPtr<DebtRecord, Ownership>;

    void insert_sorted(const DebtRecord& record)
    {
        auto copy = std::make_unique<DebtRecord>(record);
        Handle handle(copy.get());
        copy.release();
        const auto at = std::upper_bound(items_.begin(), items_.end(), record.date,
                                         [](const CalcDate& date, const Handle& h) { return compare_dates(date, h->date) < 0; });
        items_.insert(at, handle);
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Handle> items_;
};

struct Order {
    const char* name;
    std::vector<DebtRecord> (*make)(std::size_t);
};
const Order kOrders[] = {
    {"in_date_order", debt_history},
    {"shuffled", [](std::size_t count) { return shuffled(debt_history(count)); }},
};

// Fills a new list with the records each iteration; emptying it is measured too, since the
// counts go back to where they came from.
template <class List>
void insert(benchmark::State& state, const Order* order)
{
    const std::vector<DebtRecord> records = order->make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        List list;
        for (const DebtRecord& r : records)
            list.insert_sorted(r);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

const bool registered = [] {
    for (const Order& order : kOrders) {
        const std::string suffix = std::string("/") + order.name;
        const std::pair<std::string, void (*)(benchmark::State&, const Order*)> lists[] = {
            {"records_insert_sorted", insert<Records>},
            {"small_counts_insert_sorted", insert<HandleList<SmallRefCounted>>},
            {"heap_counts_insert_sorted", insert<HandleList<HeapRefCounted>>},
        };
        for (const auto& [name, fn] : lists) {
            benchmark::RegisterBenchmark((name + suffix).c_str(), fn, &order)
                ->RangeMultiplier(10)
                ->Range(1'000, 100'000)
                ->ArgName("records")
                ->Unit(benchmark::kMillisecond)
                ->Complexity();
        }
    }
    return true;
}();

} // namespace
