// tallimo-cli open FILE --report pdf|odt|html|csv --output PATH: the calculation as a document.
#pragma once

#include "reports/report.h"

#include <string>

// Writes the report in the format named (pdf, odt, html or csv) to path, whole or not at all; an
// unknown format or a file that cannot be written is an InputError.
void write_report_file(const Report& report, const std::string& format, const std::wstring& path);
