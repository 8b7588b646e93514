/*
 * Turns the saved list of dated entries and its options into the input of the penalty calculation,
 * and puts new entries into that list by date.
 */
#include "penalty/penalty_calculation.h"

#include <algorithm>

PenaltyInput PenaltyCalculation::input() const {
    PenaltyInput input;
    for (const PenaltyEntry& e : entries) {
        if (e.kind == PenaltyEntry::Kind::Debt)
            input.debts.push_back({e.amount, e.date, e.document});
        else
            input.payments.push_back({e.amount, e.date, e.document});
    }
    input.end_date = end_date;
    input.options.move_due_date = move_due_date;
    input.options.pay_named_debt = pay_named_debt;
    // A negative value leaves the option unset, so the rule set's own defaults hold.
    if (moratorium >= 0)
        input.options.optional_moratoria = moratorium == 1;
    input.options.fixed_percent = fixed_percent;
    input.options.cap = cap;
    return input;
}

std::size_t PenaltyCalculation::insert_sorted(PenaltyEntry entry) {
    // The binary search needs entries already sorted by date.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry.date, [](const CalcDate& d, const PenaltyEntry& e) {
        return compare_dates(d, e.date) < 0;
    });
    // Taken before the insert, which can invalidate `at`.
    const std::size_t index = static_cast<std::size_t>(at - entries.begin());
    entries.insert(at, std::move(entry));
    return index;
}
