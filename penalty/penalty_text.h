// The pieces of text that both of the penalty's readers, the rule sets and the debts and payments
// tables, take apart.
#pragma once

#include "calendar/calc_date.h"

#include <optional>
#include <string_view>

namespace penalty_text {

// Without the blanks at either end (a carriage return too at the end).
std::string_view trimmed(std::string_view text);
// The whole text as a whole number, or none.
std::optional<int> whole_number(std::string_view text);
// Three whole numbers with the separator between them, day first or year first, as a day of the
// calendar (years 1 to 9999); none for anything else.
std::optional<CalcDate> calendar_date(std::string_view text, char separator, bool year_first);

}  // namespace penalty_text
