// A penalty calculation as a document for a court: titled by its rule set, each debt's stretches
// with both their days, the share and rate in words and the formula with its result, the totals,
// and the acts the rules come from.
#pragma once

#include "penalty/penalty_calc.h"
#include "reports/report.h"

// The report of a computed calculation (its status Computed) under those rules and options.
Report make_penalty_report(const PenaltyRuleSet& rules, const PenaltyInput& input, const PenaltyResult& result,
                           const ReportContext& context);
