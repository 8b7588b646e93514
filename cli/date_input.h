// Dates on the command line: D.M.YYYY as the calculation files write them (5.3.2009, leading
// zeros allowed, the year as written: 1.1.1 is the first day of the calendar) or YYYY-MM-DD with
// the year of four digits; and dates as the output writes them.
#pragma once

#include "calendar/calc_date.h"

#include <optional>
#include <string>
#include <string_view>

// The date, or none when the text is neither form or names no day of the calendar (31.2.2009).
std::optional<CalcDate> parse_date(std::string_view text);
// The same, or InputError naming `what` (the argument the text came from) and the text.
CalcDate read_date_argument(std::string_view what, std::string_view text);

// D.M.YYYY without leading zeros, the way the calculation files write dates; 0.0.0 for none.
std::wstring date_text(const CalcDate& date);
