// A report as text for people: labels in the running language, values in aligned columns, money
// with two decimals and dates as the reports and the screens write them in that language
// ("1 180 000,00" and "01.03.2024" in Russian, "1,180,000.00" in English). The JSON form keeps
// plain numbers and D.M.YYYY dates for programs.
#pragma once

#include "cli/report.h"

#include <cstdio>
#include <string>

// Writes the lines of the report to the stream, each ended by a line feed.
void write_plain_text(std::FILE* stream, const Section& report);

// A value as the text shows it: money and rates with two decimals, counts as integers.
std::wstring value_text(const Value& value);
// A money or a rate as the text writes it, two decimals grouped or "not computable" in words, into buffer,
// whose room is used again; the text may also be a constant.
std::wstring_view two_decimals(double value, std::wstring& buffer);
