#include "rates/formula_editor.h"

int show_formula_editor(HWND, int denom_days, bool) { return denom_days; }
