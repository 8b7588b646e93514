// A report as an OpenDocument text (.odt) that a lawyer edits in a word processor before filing:
// the same parts in the same order as the PDF (the parties, the title, the heading, the table with
// its header row repeated on every page and its totals row, the totals, the settings, the closing
// line), on the PDF's page (A4 lying across, its margins, the page numbers), in its fonts and with
// its column widths, so that no figure, date or formula breaks inside. Needs a running
// QGuiApplication (the columns are measured with the PDF's fonts).
#pragma once

#include "reports/report.h"

#include <string>

// Writes the report to path; false, with nothing left at path, when it cannot be written.
bool write_report_odt(const Report& report, const std::wstring& path);
