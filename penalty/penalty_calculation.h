// A penalty calculation as the user keeps it: debts and payments in one dated list, the rule set
// by its name, the end date and the options. What a calculation file holds and a pane edits.
#pragma once

#include "penalty/penalty_calc.h"
#include "summary/report_header.h"

#include <string>
#include <vector>

struct PenaltyEntry {
    enum class Kind { Debt, Payment };
    Kind kind = Kind::Debt;
    CalcDate date;  // a debt's due date, a payment's day
    Kopecks amount = 0;
    std::wstring document;
};

struct PenaltyCalculation {
    std::string rules = "395";
    CalcDate end_date;
    bool move_due_date = true;
    bool pay_named_debt = true;
    // The rule set's optional moratoria: -1 as the set says, 0 off, 1 on.
    int moratorium = -1;
    std::optional<PercentE4> fixed_percent;
    std::optional<PenaltyCap> cap;
    std::vector<PenaltyEntry> entries;  // in the order the user keeps them (the list sorts by date)
    ReportHeader report_header;

    PenaltyInput input() const;
    // Puts the entry at its place by date, after the entries of the same date; its index.
    std::size_t insert_sorted(PenaltyEntry entry);
};
