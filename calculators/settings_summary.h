// The words that tell how a simple calculation is computed: its formula, VAT and day count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SimpleCalc;

// In the current language, lines separated by "\r\n", as the settings summary dialog shows it.
std::wstring settings_summary_text(const SimpleCalc& calc);

// How the days are counted, a line each: the method's name, the days off of a week (for the
// methods that know them) and whether the first day of a period counts.
std::vector<std::wstring> day_count_words(std::int32_t cond, bool calc_Saturday, bool calc_first_day);
