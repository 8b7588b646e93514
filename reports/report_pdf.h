// A report as a PDF document on A4 pages lying across, the table's header repeated on every page,
// the pages numbered, the fonts (Cyrillic included) embedded as subsets: laid out once, then
// written line by line as glyph strings by the program's own PDF file writer (Qt's engine draws it
// on a printer, and writes the file where the fonts are no TrueType fonts). Needs a running
// QGuiApplication.
#pragma once

#include "reports/report.h"

#include <string>
#include <vector>

class QPagedPaintDevice;

// Writes the report to path; false, with nothing left at path, when it cannot be written.
bool write_report_pdf(const Report& report, const std::wstring& path);
// Draws the report, laid out as in the PDF, on the pages of any paged device (a printer) at the
// device's resolution, on A4 lying across; false when the device cannot be painted on.
bool draw_report(const Report& report, QPagedPaintDevice& device);
// How many pages the report takes, as write_report_pdf lays it out.
int report_pdf_pages(const Report& report);
// The page's size and margins in millimetres (A4 lying across), and the widths of the table's
// columns in points as the PDF gives them, with pad points between a cell's frame and its text.
struct ReportPageSize {
    double width, height, margin;
};
ReportPageSize report_page_size();
std::vector<double> report_column_points(const Report& report, double pad);
