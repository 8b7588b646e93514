// A report as an OpenDocument text (.odt) that a lawyer edits in a word processor before filing:
// the same parts in the same order as the PDF (the parties, the title, the heading, the table with
// its header row and its totals row, the totals, the settings, the closing
// line), written by Qt's own OpenDocument writer. Needs a running QGuiApplication.
#pragma once

#include "reports/report.h"

#include <string>

// Writes the report to path; false, with nothing left at path, when it cannot be written.
bool write_report_odt(const Report& report, const std::wstring& path);
