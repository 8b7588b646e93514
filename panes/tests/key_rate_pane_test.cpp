// The key-rate dialog's model: each row the filling's options or what the dialog holds, and what
// it shows or takes.
#include "panes/key_rate_pane.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fields other than the kind and the fraction keep the defaults of KeyRateFillOptions.
KeyRateFillOptions share_of(double fraction) {
    KeyRateFillOptions options;
    options.kind = KeyRateFillOptions::Kind::DailyFraction;
    options.fraction = fraction;
    return options;
}

TEST(KeyRatePane, TheOptionsGiveTheChoiceAndTheShareField) {
    struct Case {
        const char* what;
        KeyRateFillOptions options;
        KeyRateChoice choice;
        const wchar_t* denominator;
    };
    // The denominator text is the fraction turned over: 4.0 gives 0.25 and 1e-6 gives 1e+06. It is
    // filled only for OtherShare and stays empty for the key rate and the two listed shares. Those
    // two have to be recognised from the fraction itself, as share_of sets nothing else that tells
    // them apart.
    const Case cases[] = {
        {"the key rate a year", KeyRateFillOptions{}, KeyRateChoice::KeyRate, L""},
        {"1/300 a day", share_of(1.0 / 300.0), KeyRateChoice::Share300, L""},
        {"1/150 a day", share_of(1.0 / 150.0), KeyRateChoice::Share150, L""},
        {"1/130 a day", share_of(1.0 / 130.0), KeyRateChoice::OtherShare, L"130"},
        {"a share of a part of a day", share_of(1.0 / 365.25), KeyRateChoice::OtherShare, L"365.25"},
        {"a share more than the rate itself", share_of(4.0), KeyRateChoice::OtherShare, L"0.25"},
        {"a share of a million days", share_of(1e-6), KeyRateChoice::OtherShare, L"1e+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(key_rate_choice(c.options), c.choice);
        EXPECT_EQ(share_denominator_text(c.options), c.denominator);
    }
}

TEST(KeyRatePane, OkTakesTheChoiceOrRefusesTheFirstFaultKeepingTheOptions) {
    const DateSpan spring{{1, 4, 2022}, {1, 10, 2022}};
    // The same two dates swapped, so the order alone is what gets this span refused.
    const DateSpan backwards{{1, 10, 2022}, {1, 4, 2022}};
    struct Case {
        const char* what;
        KeyRateTyped typed;
        KeyRateRefused refused;
        KeyRateFillOptions::Kind kind;
        double fraction;
    };
    // The denominator text counts only for OtherShare, which is why the 1/300 row passes with "x"
    // in it. The key-rate row changes the kind but keeps the old fraction of 1/130. A denominator
    // of 1e-310 is above zero, yet 1 / 1e-310 is beyond the largest double, so it is refused like
    // 0 or a negative one. The last row has two faults and expects the share's, which fixes the
    // order of the checks.
    const Case cases[] = {
        {"the key rate a year", {KeyRateChoice::KeyRate, L"", true, std::nullopt}, KeyRateRefused::Nothing,
         KeyRateFillOptions::Kind::KeyRate, 1.0 / 130.0},
        {"1/300", {KeyRateChoice::Share300, L"x", false, spring}, KeyRateRefused::Nothing,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 300.0},
        {"1/150", {KeyRateChoice::Share150, L"", false, std::nullopt}, KeyRateRefused::Nothing,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 150.0},
        {"another share, a decimal comma", {KeyRateChoice::OtherShare, L" 182,5 ", false, std::nullopt}, KeyRateRefused::Nothing,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 182.5},
        {"another share of no number", {KeyRateChoice::OtherShare, L"abc", false, std::nullopt}, KeyRateRefused::ShareDenominator,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"another share left blank", {KeyRateChoice::OtherShare, L"", false, std::nullopt}, KeyRateRefused::ShareDenominator,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"a denominator of 0", {KeyRateChoice::OtherShare, L"0", false, std::nullopt}, KeyRateRefused::ShareDenominator,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"a negative denominator", {KeyRateChoice::OtherShare, L"-300", false, std::nullopt}, KeyRateRefused::ShareDenominator,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"a denominator whose share has no figure", {KeyRateChoice::OtherShare, L"1e-310", false, std::nullopt},
         KeyRateRefused::ShareDenominator, KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"a moratorium that ends before it begins", {KeyRateChoice::Share300, L"", false, backwards}, KeyRateRefused::MoratoriumOrder,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
        {"a bad share is told before a bad moratorium", {KeyRateChoice::OtherShare, L"0", false, backwards},
         KeyRateRefused::ShareDenominator, KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130.0},
    };
    // 1/130 is a fraction that no accepted share in the table produces, so finding it afterwards
    // shows that the old one was kept. One const value serves all rows because the result comes
    // back as a separate set of options.
    const KeyRateFillOptions before = share_of(1.0 / 130.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyRateTaken taken = take_key_rate_choice(before, c.typed);
        EXPECT_EQ(taken.refused, c.refused);
        EXPECT_EQ(taken.options.kind, c.kind);
        EXPECT_DOUBLE_EQ(taken.options.fraction, c.fraction);
        // After a refusal the year flag and the moratorium must be as in the starting options,
        // where both are unset, even if the dialog held a moratorium. Only the key-rate row sets
        // the flag and only the 1/300 row has a span that is accepted.
        const bool took = c.refused == KeyRateRefused::Nothing;
        EXPECT_EQ(taken.options.denominator_by_year, took && c.typed.denominator_by_year);
        EXPECT_EQ(taken.options.moratorium.has_value(), took && c.typed.moratorium.has_value());
    }
}

}  // namespace
