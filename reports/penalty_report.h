// A penalty calculation as a document for a court: titled by its rule set, each debt's stretches
// with both their days, the share and rate in words and the formula with its result, the totals,
// and the acts the rules come from.
#pragma once

#include "penalty/penalty_calc.h"
#include "reports/report.h"

// "10 000,00 × 31 × 1/300 × 9,5% = 29,45" (the result bound to its sign) in the running
// language's written figures, or why the stretch bears nothing.
std::wstring penalty_formula_words(const PenaltyStretch& stretch);

// The report of a computed calculation (its status Computed) under those rules and options, with
// the header the user wrote (the title the rule set's unless the header names another).
Report make_penalty_report(const PenaltyRuleSet& rules, const PenaltyInput& input, const PenaltyResult& result,
                           const ReportHeader& header, const ReportContext& context);
