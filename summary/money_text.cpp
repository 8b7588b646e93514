#include "summary/money_text.h"

#include <cmath>
#include <cstdio>
#include <iterator>

std::wstring list_money_text(double value) {
    if (!std::isfinite(value)) return L"\u2014";
    // Enough for the largest double in "%.2f": 309 digits, the sign, the point and two decimals.
    wchar_t text[320];
    std::swprintf(text, std::size(text), L"%.2f", value);
    return text;
}

void fill_rate_list(HWND combo, const std::vector<double>& rates) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (double rate : rates) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list_money_text(rate).c_str()));
}
