// A report as one JSON object on one line: {"days": 22}.
#pragma once

#include "cli/report.h"

#include <cstdio>
#include <string>

// Writes the report to the stream, ended by a line feed.
void write_json(std::FILE* stream, const Section& report);

// A number so that reading it back gives the same double: the shortest text that does, which
// for a whole number is the integer itself (9000, not 9e+03); null for what is not a number.
std::string json_number(double value);
// The same at the end of out.
void append_json_number(std::string& out, double value);
