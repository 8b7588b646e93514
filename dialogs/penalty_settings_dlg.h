// The penalty calculation's settings: the rule set (with its act), a due date moved off a day
// off, payments to the debt they name, the set's optional moratorium, a contract's own percent and
// the cap (a percent of the debt or an amount).
#pragma once

#include "penalty/penalty_calculation.h"
#include "penalty/penalty_calendar.h"
#include "penalty/penalty_rules.h"
#include "platform/platform.h"

// A full-screen dialog over owner on the calculation's settings; true when the user closed it
// with the settings read (calc then holds them), false when it could not be shown.
bool edit_penalty_settings(HWND owner, PenaltyCalculation& calc, const PenaltyRules& rules, const PenaltyCalendar& calendar);
