// Money as the summary pane and its result dialog show it: two decimals, and "—" for a figure
// that has no finite value (a VAT rate of -100 % or a zero denominator from a hand-edited file),
// never "inf" or "nan".
#pragma once

#include "platform/platform.h"

#include <string>

// "%.2f", as the list's cells show money.
std::wstring list_money_text(double value);
// "%.2lf" into a field.
void set_money_text(HWND dlg, int id, double value);
