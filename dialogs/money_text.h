// Figures as the summary pane's list and rate lists show them: "%.2f", and "—" for a figure that
// has no finite value (a VAT rate of -100 % or a zero denominator from a hand-edited file), never
// "inf" or "nan". Fields show theirs with set_item_figure.
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

std::wstring list_money_text(double value);
// The same into out, whose room is used again, so that a list of thousands of figures is not an
// allocation for each; returns out's text.
const wchar_t* list_money_text(double value, std::wstring& out);
// Empties a combo box's list and fills it with the rates, in their order.
void fill_rate_list(HWND combo, const std::vector<double>& rates);
