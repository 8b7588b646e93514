// The debt records and the date-ordered list of one summary calculation.
#include "summary/debt_record.h"

#include "rates/rate_kind.h"
#include "rates/rate_tables.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A handle to a new copy of the record. When no count can be had the copy is freed again
// instead of being lost.
DebtRecordPtr make_handle(DebtRecord record)
{
    auto copy = std::make_unique<DebtRecord>(std::move(record));
    DebtRecordPtr handle(copy.get());
    copy.release();
    return handle;
}

}  // namespace

DebtRecord new_record(const RateTables& rates)
{
    DebtRecord r;
    r.date = local_today();
    r.id_percent = kind_code(RateKind::PerYear);
    r.ymd_percent = rates.refinancing_rates.empty() ? 12.0 : rates.refinancing_rates.front();
    r.denom_days = default_denominator(RateKind::PerYear);
    return r;
}

Records::Records() { RecordCountAllocator::Instance(); }

std::size_t Records::sorted_position(const CalcDate& date) const
{
    // A record of the same date goes behind those already there, so records of one day keep the
    // order in which they were entered.
    const auto before = [](const CalcDate& d, const DebtRecordPtr& r) { return compare_dates(d, r->date) < 0; };
    const auto later = std::upper_bound(items_.begin(), items_.end(), date, before);
    return static_cast<std::size_t>(later - items_.begin());
}

std::size_t Records::insert_sorted(const DebtRecord& record)
{
    DebtRecordPtr handle = make_handle(record);
    const std::size_t position = sorted_position(record.date);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), handle);
    return position;
}

std::size_t Records::append(DebtRecord record)
{
    items_.push_back(make_handle(std::move(record)));
    return items_.size() - 1;
}

std::size_t Records::replace_at(std::size_t index, const DebtRecord& edited)
{
    if (index >= items_.size())
        return index;
    // Only a new date moves a record; an edit of anything else keeps its place, even in a list
    // that came unsorted from a file.
    if (compare_dates(edited.date, items_[index]->date) == 0) {
        *items_[index] = edited;
        return index;
    }
    // The copy is made before the old record goes, and the list has room for it again once the
    // old one is out, so a failed allocation leaves the list as it was.
    DebtRecordPtr handle = make_handle(edited);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    const std::size_t position = sorted_position(handle->date);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), handle);
    return position;
}

void Records::remove_at(std::size_t index)
{
    if (index >= items_.size())
        return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Records::clear() { items_.clear(); }
