// One dated, signed change of the debt with its rate and backing document, and the list of
// them that a summary calculation follows through time.
#pragma once

#include "calendar/calc_date.h"
#include "rates/interest_rate.h"
#include "summary/record_handle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RateTables;

struct DebtRecord {
    CalcDate date;               // the change takes effect and its rate applies from this date
    double amount = 0.0;         // positive: the debt grows; negative: a payment; 0.0 counts as growth
    double ymd_percent = 0.0;    // percent per unit of id_percent
    std::int32_t denom_days = 365;
    double period_interest = 0.0; // written by the computation
    double running_debt = 0.0;    // written by the computation
    std::int32_t period_days = 0; // written by the computation: the days of the period it opens
    double period_principal = 0.0; // written by the computation: the debt net of VAT that bears its interest
    std::int32_t id_percent = 0;  // 0 per year, 1 per month, 2 per day
    std::wstring doc_name;
    std::wstring doc_number;
    CalcDate doc_date;            // day 0: no document date
    std::wstring doc_rem;

    InterestRate rate() const { return {id_percent, ymd_percent, denom_days}; }
};

// A record as a new one starts: dated today (the local date), amount 0, yearly rate over 365 days at the
// first refinancing rate (12.0 when the list is empty), no document.
DebtRecord new_record(const RateTables& rates);

using DebtRecordPtr = Loki::SmartPtr<DebtRecord, SmallRefCounted>;

// The records of one summary calculation. Built through the editor it stays sorted by date,
// records of one date in the order they came; read from a file it keeps the file's order.
// Every operation stores its own copy of the record it is given. An index outside the list is
// not acted on.
class Records {
public:
    // The records' counts come from the small-object allocator, which Loki destroys when the
    // process ends. A list brings the allocator up before it is complete itself, so the allocator
    // is older than every list: a list kept by an object of static lifetime (a pane) is then
    // destroyed before the allocator, whatever the order its own static objects go in.
    Records();

    // After every record dated on or before the new one's date, before the first later one.
    // Returns the index it now stands at.
    std::size_t insert_sorted(const DebtRecord& record);
    // At the end, whatever its date (the file reader's order). Returns its index.
    std::size_t append(DebtRecord record);
    // A changed date moves the record to its sorted place; otherwise it keeps its place. Returns
    // the index the record stands at afterwards (the given index when it is outside the list).
    std::size_t replace_at(std::size_t index, const DebtRecord& edited);
    void remove_at(std::size_t index);
    void clear();
    // The record at the end; only asked for when the list is not empty.
    DebtRecord& last() { return *items_.back(); }
    const DebtRecord& last() const { return *items_.back(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    DebtRecord& operator[](std::size_t index) { return *items_[index]; }
    const DebtRecord& operator[](std::size_t index) const { return *items_[index]; }
    // The handle itself (for its reference count).
    const DebtRecordPtr& handle(std::size_t index) const { return items_[index]; }

private:
    // Behind every record dated on or before `date`, before the first later one.
    std::size_t sorted_position(const CalcDate& date) const;

    std::vector<DebtRecordPtr> items_;
};
