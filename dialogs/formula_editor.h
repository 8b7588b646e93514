// The formula editor: the interest formula with its denominator chosen from a list.
#pragma once

#include "platform/platform.h"

// Shows the editor modally over owner and returns the chosen denominator; per_year is true for a
// yearly rate, false for a monthly one. The editor always hands back a value of its list, except
// when the user leaves it with Escape: then denom_days comes back as it was given.
int show_formula_editor(HWND owner, int denom_days, bool per_year);
