// A report written out: as one self-contained HTML file, or its table alone as CSV for a
// spreadsheet. Both are UTF-8.
#pragma once

#include "reports/report.h"

#include <string>

// The whole report as an HTML page with its style inside; every text escaped.
std::string report_html(const Report& report);
// The table as CSV: a byte-order mark (spreadsheets in Russian locales then read UTF-8), fields
// separated by semicolons, figures with a full stop, a field quoted when it holds a semicolon, a
// quote or a line break, lines ended by CR LF.
std::string report_csv(const Report& report);
