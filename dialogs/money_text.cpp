#include "dialogs/money_text.h"

#include <charconv>
#include <cmath>
#include <iterator>

std::wstring list_money_text(double value) {
    std::wstring text;
    list_money_text(value, text);
    return text;
}

const wchar_t* list_money_text(double value, std::wstring& out) {
    if (!std::isfinite(value)) {
        out = L"\u2014";
        return out.c_str();
    }
    // Enough for the largest double with two decimals: 309 digits, the sign, the point and two
    // decimals. The conversion rounds as "%.2f" does, without printf's cost for every row of a list.
    char text[320];
    const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 2);
    out.assign(std::begin(text), end.ptr);
    return out.c_str();
}

void fill_rate_list(HWND combo, const std::vector<double>& rates) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (double rate : rates) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list_money_text(rate).c_str()));
}
