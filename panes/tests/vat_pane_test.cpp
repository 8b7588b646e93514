// The VAT pane's model: each row what the two fields hold, and what the pane shows or refuses.
#include "panes/vat_pane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(VatPane, TheFieldsGiveTheVatOrTheFieldRefused) {
    struct Case {
        const char* what;
        const wchar_t *amount, *rate;
        VatRefused refused;
        const wchar_t *vat, *without_vat;
    };
    // A null vat marks a case that ends with the refusal. In the first case the VAT lies inside
    // the amount: 1180 × 18 / 118 = 180, which leaves 1000. A rate of -100 is the border, where
    // 100 + rate is exactly 0.
    const Case cases[] = {
        {"18 % of 1180", L"1180", L"18", VatRefused::Nothing, L"180.00", L"1,000.00"},
        {"a decimal comma", L"1180,00", L"18,0", VatRefused::Nothing, L"180.00", L"1,000.00"},
        {"an empty amount is 0", L"  ", L"10", VatRefused::Nothing, L"0.00", L"0.00"},
        {"letters in the amount", L"abc", L"18", VatRefused::Amount, nullptr, nullptr},
        {"letters in the rate", L"1180", L"x", VatRefused::Rate, nullptr, nullptr},
        {"a rate that leaves nothing to divide by", L"1180", L"-100", VatRefused::Rate, nullptr, nullptr},
        {"a rate below -100", L"1180", L"-150", VatRefused::Rate, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VatFigures figures = read_vat_figures(c.amount, c.rate);
        EXPECT_EQ(figures.refused, c.refused);
        if (!c.vat) continue;
        const VatShown shown = vat_shown(figures.amount, figures.rate);
        EXPECT_EQ(shown.vat, c.vat);
        EXPECT_EQ(shown.without_vat, c.without_vat);
    }
}

// These rates reach vat_shown without passing read_vat_figures, so it has to turn them away
// itself: -100 makes the divisor 0, and the other two are not finite.
TEST(VatPane, AHandedOverRateThatCannotBeUsedShowsDashes) {
    for (double rate : {-100.0, HUGE_VAL, std::nan("")}) {
        const VatShown shown = vat_shown(1180, rate);
        EXPECT_EQ(shown.vat, L"\u2014") << rate;
        EXPECT_EQ(shown.without_vat, L"\u2014") << rate;
    }
    // Here the rate is usable, and it is the infinite amount that gives the dash.
    EXPECT_EQ(vat_shown(HUGE_VAL, 18).vat, L"\u2014");
}

TEST(VatPane, OkTakesAUsableRateKeepsTheHandedOneOrRefuses) {
    struct Case {
        const wchar_t* typed;
        VatRateTaken taken;
        double rate;
    };
    const Case cases[] = {
        {L"10", VatRateTaken::Taken, 10}, {L"", VatRateTaken::Kept, 18}, {L"abc", VatRateTaken::Kept, 18},
        {L"-100", VatRateTaken::Refused, 18}, {L"0", VatRateTaken::Taken, 0},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so an 18 afterwards shows that a kept or refused entry left the
        // rate alone.
        double rate = 18;
        // PrintToString is needed because the typed text is wide and the failure message is
        // narrow.
        EXPECT_EQ(take_vat_rate(c.typed, rate), c.taken) << testing::PrintToString(std::wstring(c.typed));
        EXPECT_EQ(rate, c.rate);
    }
}

}  // namespace
