// Numbers on the command line, read in the "C" numeric form whatever the locale: an optional
// sign, digits with an optional full stop and fraction, an optional exponent. Nothing else is a
// number: "12,5", "0x10", "inf" and an empty text are refused rather than read as something.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class ParsedArgs;

std::optional<double> parse_real(std::string_view text);
// Whole numbers in the 32-bit range, such as a denominator.
std::optional<std::int32_t> parse_integer(std::string_view text);

// The same, or InputError naming `what` (the argument the text came from) and the text.
double read_real_argument(std::string_view what, std::string_view text);
std::int32_t read_integer_argument(std::string_view what, std::string_view text);

// The option's value read the same way; none when the option was not given.
std::optional<double> real_option(const ParsedArgs& args, std::string_view option);
std::optional<std::int32_t> integer_option(const ParsedArgs& args, std::string_view option);
