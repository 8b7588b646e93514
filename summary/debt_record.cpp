// The debt records and the date-ordered list of one summary calculation.
#include "summary/debt_record.h"

#include "rates/rate_tables.h"

DebtRecord new_record(const RateTables& rates)
{
    DebtRecord r;
    r.date = today();
    r.id_percent = 0;
    r.ymd_percent = rates.refinancing_rates.empty() ? 12.0 : rates.refinancing_rates.front();
    r.denom_days = 365;
    return r;
}

void Records::insert_sorted(const DebtRecord& record)
{
    // Upper bound of the date by halving: a record of the same date goes behind those already
    // there, so records of one day keep the order in which they were entered.
    std::size_t first = 0;
    std::size_t n = items_.size();
    while (n > 0) {
        const std::size_t half = n / 2;
        const std::size_t middle = first + half;
        if (compare_dates(record.date, items_[middle]->date) < 0) {
            n = half;
        } else {
            first = middle + 1;
            n = n - half - 1;
        }
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(first), DebtRecordPtr(new DebtRecord(record)));
}

void Records::append(const DebtRecord& record) { items_.push_back(DebtRecordPtr(new DebtRecord(record))); }

void Records::replace_at(std::size_t index, const DebtRecord& edited)
{
    if (index >= items_.size())
        return;
    // Only a new date moves a record; an edit of anything else keeps its place, even in a list
    // that came unsorted from a file.
    if (compare_dates(edited.date, items_[index]->date) != 0) {
        const DebtRecord moved = edited;  // edited may be the very record that is removed
        remove_at(index);
        insert_sorted(moved);
    } else {
        *items_[index] = edited;
    }
}

void Records::remove_at(std::size_t index)
{
    if (index >= items_.size())
        return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Records::clear() { items_.clear(); }
