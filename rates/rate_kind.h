// The three kinds of an interest rate (per year, per month, per day), the denominator each kind
// starts with and the range a denominator is kept in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class RateKind : std::int32_t { PerYear = 0, PerMonth = 1, PerDay = 2 };

constexpr std::array<RateKind, 3> kRateKinds = {RateKind::PerYear, RateKind::PerMonth, RateKind::PerDay};

// The kind of a stored code; a code that only a file can bring counts as per day.
constexpr RateKind rate_kind_of(std::int32_t id_percent) {
    return id_percent == 0 ? RateKind::PerYear : id_percent == 1 ? RateKind::PerMonth : RateKind::PerDay;
}
constexpr std::int32_t kind_code(RateKind kind) { return static_cast<std::int32_t>(kind); }
constexpr std::size_t kind_index(RateKind kind) { return static_cast<std::size_t>(kind); }

// The denominator a kind starts with when the user picks it: 365 per year, 30 per month, 1 per day.
std::int32_t default_denominator(RateKind kind);
// A denominator within its kind's range: a year spans at least 360 days, a month 2 to 31 days
// (30 otherwise), a day (and any unknown kind code) one day. The interest is never divided by zero.
std::int32_t normalised_denominator(std::int32_t id_percent, std::int32_t denom_days);
