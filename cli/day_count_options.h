// How the days of a period are counted, as the options of days and simple choose it.
#pragma once

#include "cli/args.h"

#include <optional>
#include <string_view>
#include <vector>

// --method M, --first-day, --one-day-off.
extern const std::vector<OptionSpec> kDayCountOptions;

struct DayCountChoice {
    int method = 0;           // a DayCountMethod code
    bool two_days_off = true; // Saturday and Sunday, unless --one-day-off
    bool first_day = false;   // the first day of the period is counted
};

// calendar, us360, eu360, days-off, working, or the file codes 0 to 4.
std::optional<int> parse_method(std::string_view text);

// The choice of the options; an unknown method is an InputError.
DayCountChoice day_count_choice(const ParsedArgs& args);
