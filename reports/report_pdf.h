// A report as a PDF document: drawn with Qt's PDF writer on A4 pages lying across, the table's
// header repeated on every page, the pages numbered, the fonts (Cyrillic included) embedded. Needs
// a running QGuiApplication.
#pragma once

#include "reports/report.h"

#include <string>

class QPagedPaintDevice;

// Writes the report to path; false, with nothing left at path, when it cannot be written.
bool write_report_pdf(const Report& report, const std::wstring& path);
// Draws the report, laid out as in the PDF, on the pages of any paged device (a printer) at the
// device's resolution, on A4 lying across; false when the device cannot be painted on.
bool draw_report(const Report& report, QPagedPaintDevice& device);
// How many pages the report takes, as write_report_pdf lays it out.
int report_pdf_pages(const Report& report);
