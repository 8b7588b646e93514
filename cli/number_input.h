// Numbers on the command line, read in the "C" numeric form whatever the locale: an optional
// sign, digits with an optional full stop and fraction, an optional exponent. Nothing else is a
// number: "12,5", "0x10", "inf" and an empty text are refused rather than read as something.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<double> parse_real(std::string_view text);
// Whole numbers in the 32-bit range, such as a denominator.
std::optional<std::int32_t> parse_integer(std::string_view text);

// The same, or InputError naming `what` (the argument the text came from) and the text.
double read_real_argument(std::string_view what, std::string_view text);
std::int32_t read_integer_argument(std::string_view what, std::string_view text);
