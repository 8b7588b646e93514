#include "summary/money_text.h"

#include "shell/dialog_utils.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const wchar_t* kNoFigure = L"\u2014";

}  // namespace

std::wstring list_money_text(double value) {
    if (!std::isfinite(value)) return kNoFigure;
    // Enough for the largest double in "%.2f": 309 digits, the sign, the point and two decimals.
    wchar_t text[320];
    std::swprintf(text, std::size(text), L"%.2f", value);
    return text;
}

void set_money_text(HWND dlg, int id, double value) {
    if (std::isfinite(value))
        set_item_real(dlg, id, value, L"%.2lf");
    else
        set_item_text(dlg, id, kNoFigure);
}
