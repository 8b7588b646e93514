// The state tax of a claim by the day it is filed: the fees in force since 9 September 2024, or
// for an earlier day the earlier scale with its misprint variant, never a mix of the two.
#pragma once

#include "calendar/calc_date.h"
#include "calculators/court_fees_2024.h"
#include "calculators/state_tax.h"

#include <variant>

// Claims and complaints filed from this day on pay the fees of 2024.
inline constexpr CalcDate kCourtFees2024Start{9, 9, 2024};

bool court_fees_2024_apply(const CalcDate& filing_date);

using StateTaxOnDate = std::variant<StateTaxFigures, StateTax2024Figures>;

StateTaxOnDate state_tax_on_date(double price, PayerKind payer, const CalcDate& filing_date);
