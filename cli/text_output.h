// A report as text for people: labels in the running language, values in aligned columns,
// money with two decimals, dates as D.M.YYYY.
#pragma once

#include "cli/report.h"

#include <cstdio>
#include <string>

// Writes the lines of the report to the stream, each ended by a line feed.
void write_plain_text(std::FILE* stream, const Section& report);

// A value as the text shows it: money and rates with two decimals, counts as integers.
std::wstring value_text(const Value& value);
// A money or a rate as the text writes it, two decimals or "not computable" in words, into buffer,
// whose room is used again; the text may also be a constant.
std::wstring_view two_decimals(double value, std::wstring& buffer);
