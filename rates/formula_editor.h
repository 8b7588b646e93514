// The formula editor: the interest formula with its denominator chosen from a list.
#pragma once

#include "platform/platform.h"

// Shows the editor modally over owner and returns the chosen denominator; per_year is true for a
// yearly rate, false for a monthly one.
int show_formula_editor(HWND owner, int denom_days, bool per_year);
