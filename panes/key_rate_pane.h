// What the key-rate dialog shows for the filling's options, decided without a window, and the
// options it takes back from what the user chose and typed.
#pragma once

#include "summary/key_rate_fill.h"

#include <optional>
#include <string>

// The four ways to fill: the key rate a year, or a share of it a day (1/300, 1/150 or another).
enum class KeyRateChoice { KeyRate, Share300, Share150, OtherShare };

KeyRateChoice key_rate_choice(const KeyRateFillOptions& options);
// The other share's field: the share's denominator (the 300 of 1/300); empty for the other choices.
std::wstring share_denominator_text(const KeyRateFillOptions& options);

// What the dialog holds when OK is pressed.
struct KeyRateTyped {
    KeyRateChoice choice = KeyRateChoice::KeyRate;
    std::wstring share_denominator;      // the other share's field
    bool denominator_by_year = false;
    std::optional<DateSpan> moratorium;  // the pickers' span, when the moratorium is left out
};

// What OK takes: the options chosen, or the first thing refused (then the options are as they
// were): a denominator that is no number above 0 with a share to show, or a moratorium that
// ends before it begins.
enum class KeyRateRefused { Nothing, ShareDenominator, MoratoriumOrder };
struct KeyRateTaken {
    KeyRateRefused refused = KeyRateRefused::Nothing;
    KeyRateFillOptions options;
};
KeyRateTaken take_key_rate_choice(const KeyRateFillOptions& before, const KeyRateTyped& typed);
