// A report written out: as one self-contained HTML file, or its table alone as CSV for a
// spreadsheet. Both are UTF-8.
#pragma once

#include "reports/report.h"

#include <string>

// The whole report as an HTML page with its style inside; every text escaped. Printed from a
// browser, the table's header repeats on each page and a page breaks between rows only.
std::string report_html(const Report& report);
// The table as CSV, with its column titles and its totals row and nothing above them: a
// byte-order mark (spreadsheets in Russian locales then read UTF-8), figures as plain numbers with
// the language's decimal sign and fields separated as that language's spreadsheets expect ("9836,07"
// and semicolons in Russian, "9836.07" and commas in English), a field quoted when it holds a
// separator, a quote or a line break, lines ended by CR LF.
std::string report_csv(const Report& report);
