// A report as text for people: labels in the running language, values in aligned columns,
// money with two decimals, dates as D.M.YYYY.
#pragma once

#include "cli/report.h"

#include <string>

// The lines of the report, each ended by a line feed.
std::wstring plain_text(const Section& report);

// A value as the text shows it: money and rates with two decimals, counts as integers.
std::wstring value_text(const Value& value);
