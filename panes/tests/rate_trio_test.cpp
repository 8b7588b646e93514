// The two rates shown beside the one the user typed.
#include "panes/rate_trio.h"

#include "texts/localization.h"

#include <gtest/gtest.h>

namespace {

TEST(RateTrio, TheTypedRateIsShownInTheOtherTwoKinds) {
    struct Case {
        RateKind kind;
        const wchar_t* typed;
        const wchar_t* per_year;
        const wchar_t* per_month;
        const wchar_t* per_day;
    };
    const Case cases[] = {
        {RateKind::PerYear, L"12", L"12", L"1.00", L"0.033"},
        {RateKind::PerYear, L"24", L"24", L"2.00", L"0.066"},
        {RateKind::PerMonth, L"1.5", L"18.00", L"1.5", L"0.049"},
        {RateKind::PerDay, L"0.05", L"18.25", L"1.52", L"0.05"},
        {RateKind::PerYear, L"12,5", L"12,5", L"1.04", L"0.034"},
        {RateKind::PerMonth, L"abc", L"0.00", L"abc", L"0.000"},
        {RateKind::PerYear, L"", L"", L"0.00", L"0.000"},
        // A rate too large for its yearly form shows no figure there.
        {RateKind::PerDay, L"1e307", L"\u2014", L"\u2014", L"1e307"},
    };
    for (const Case& c : cases) {
        const ShownRates shown = shown_rates(c.typed, c.kind);
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        EXPECT_EQ(shown[RateKind::PerYear], c.per_year);
        EXPECT_EQ(shown[RateKind::PerMonth], c.per_month);
        EXPECT_EQ(shown[RateKind::PerDay], c.per_day);
    }
}

// A share of the key rate a day reads as the law writes it, in the running language.
TEST(RateTrio, AShareReadsAsTheLawWritesIt) {
    for (const int lang : {0, 1}) {
        set_current_language(lang);
        EXPECT_EQ(rate_share_text({2, 13.0, 300}), lang ? L"1/300 от 13%" : L"1/300 of 13%");
        EXPECT_EQ(rate_share_text({2, 7.75, 150}), lang ? L"1/150 от 7.75%" : L"1/150 of 7.75%");
    }
    set_current_language(0);
}

}  // namespace
