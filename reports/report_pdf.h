// A report as a PDF document: drawn with Qt's PDF writer on A4 pages, the table's header repeated
// on every page, the pages numbered, the fonts (Cyrillic included) embedded. Needs a running
// QGuiApplication.
#pragma once

#include "reports/report.h"

#include <string>

// Writes the report to path; false, with nothing left at path, when it cannot be written.
bool write_report_pdf(const Report& report, const std::wstring& path);
// How many pages the report takes, as write_report_pdf lays it out.
int report_pdf_pages(const Report& report);
