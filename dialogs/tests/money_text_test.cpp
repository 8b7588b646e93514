// The list's figures round as "%.2f" in the C locale does (the program's numeric locale), ties
// and the widest doubles included, and a figure with no finite value shows a dash.
#include "dialogs/money_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

std::wstring printf_text(double value) {
    wchar_t text[400];
    std::swprintf(text, std::size(text), L"%.2f", value);
    return text;
}

TEST(ListMoneyText, RoundsAsTwoDecimalPrintfDoes) {
    const double values[] = {
        0.0, -0.0, 1.0, -250.0, 0.005, 0.015, 0.125, 0.135, 2.675, 1.005, -0.004, -0.005, -0.001,
        1234567.895, 999999999.995, 1e15 + 0.25, 123456789012345678.0, 1e300, -1e300, DBL_MAX, -DBL_MAX,
        DBL_MIN, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0};
    // One buffer used again for every figure, as the list fills, holds each figure alone.
    std::wstring reused;
    for (double v : values) {
        EXPECT_EQ(list_money_text(v), printf_text(v)) << v;
        EXPECT_EQ(list_money_text(v, reused), printf_text(v)) << v;
        EXPECT_EQ(reused, printf_text(v)) << v;
    }
}

TEST(ListMoneyText, ANumberThatIsNotFiniteShowsADash) {
    std::wstring reused = L"-1234567.89";
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(list_money_text(v), L"\u2014") << v;
        EXPECT_STREQ(list_money_text(v, reused), L"\u2014") << v;
    }
}

}  // namespace
