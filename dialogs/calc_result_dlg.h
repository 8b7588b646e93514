// The result of a summary calculation in detail: the debt, the interest and their sum, each of
// which can be passed on to the state-tax calculator under Russian law.
#pragma once

#include "platform/platform.h"
#include "summary/summary_calc.h"

// Shows the result dialog modally over owner until its OK or its "Report..." button; true when
// the report was asked for.
bool show_calc_result(HWND owner, const SummaryTotals& totals);
