// The three rate fields of the simple pane and the record editor's Debt page: the rate of a kind
// as its field shows it, and the other two rates shown for the one the user typed.
#pragma once

#include "rates/interest_rate.h"
#include "rates/rate_kind.h"

#include <array>
#include <string>
#include <string_view>

// The formula editor offers denominators for the yearly and monthly rates only.
constexpr bool has_formula(RateKind kind) { return kind != RateKind::PerDay; }

// What the kind leaves enabled: its own rate field, and the formula editor but for a daily rate.
struct RateEnabling {
    std::array<bool, 3> field; // by kind_index
    bool formula;
};
RateEnabling rate_enabling(RateKind kind);

// A rate of the kind in its field: two decimals per year and per month, three per day.
std::wstring rate_text(double rate, RateKind kind);

// A share of a rate a day (a daily rate over more than one day) as the law writes it:
// "1/300 of 13%" ("1/300 от 13%") in the running language.
std::wstring rate_share_text(const InterestRate& share);

// The three rate fields' texts for the text typed into the field of the kind: that field as
// typed, the other two converted from it (a text that is no number counts as 0).
struct ShownRates {
    std::array<std::wstring, 3> texts; // by kind_index
    const std::wstring& operator[](RateKind kind) const { return texts[kind_index(kind)]; }
};
ShownRates shown_rates(std::wstring_view typed, RateKind kind);
