// The settings dialog of a summary calculation: VAT, its rate, the day-count method and the days
// off of the week.
#pragma once

#include "platform/platform.h"
#include "summary/calc_settings.h"

// Shows the dialog modally over owner on a copy of settings and copies the controls' state back
// when it closes: the dialog has no cancel, every close applies.
void edit_calc_settings(HWND owner, CalcSettings& settings);
