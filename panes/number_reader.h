// How a number the user typed is read: leading blanks skipped, a decimal comma taken for the
// point (a Russian keyboard types one), whatever follows the number ignored ("12abc" is 12).
// Only a finite number counts: "inf", "nan" and 1e999 are no numbers. Every field that takes a
// number reads it here.
#pragma once

#include <optional>
#include <string_view>

std::optional<double> read_number_text(std::wstring_view text);
