// Money and percents of the penalty calculation as whole numbers: amounts in kopecks and rates in
// ten-thousandths of a percent, so that a claim adds up to the kopeck on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Kopecks = std::int64_t;
// A percent times 10 000: 9.5 % is 95 000, 0.1 % a day is 1 000.
using PercentE4 = std::int64_t;

// "1234.56", "1 234,56", "-5", "0,5": a decimal comma or point, spaces (also no-break ones) between
// digit groups. None for anything else, or for more decimals than the unit holds (an amount of
// 1.005 is not an amount of kopecks).
std::optional<Kopecks> read_kopecks(std::string_view text);
std::optional<PercentE4> read_percent(std::string_view text);

// "1234.56", "-0.05": the amount with a full stop and two decimals.
std::string kopecks_text(Kopecks amount);
// "9.5", "0.1", "16": as few decimals as the value needs.
std::string percent_text(PercentE4 percent);

// The percent of a rate held as a double (the rates file's key rates), to the ten-thousandth.
PercentE4 percent_from_double(double percent);
// numerator / denominator rounded half away from zero; the denominator is positive.
std::int64_t mul_div_round(__int128 numerator, __int128 denominator);
