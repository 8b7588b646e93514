// The PDF writer of tallimo-cli, a module of its own (tallimo-cli-pdf.so beside the executable):
// Qt's drawing brings in some fifty libraries, which every command would load at its start if
// the executable linked them; the module is loaded only when a PDF is asked for.
#pragma once

#include "reports/report.h"

// The module's one entry: writes the report as a PDF to path, in the language given (0 English,
// 1 Russian); false, with nothing left at path, when it cannot be written.
// The same for an OpenDocument text, which Qt writes too.
extern "C" bool tallimo_cli_write_pdf(const Report& report, const wchar_t* path, int language);
extern "C" bool tallimo_cli_write_odt(const Report& report, const wchar_t* path, int language);
using WritePdfEntry = bool (*)(const Report& report, const wchar_t* path, int language);
inline constexpr const char* kWritePdfEntryName = "tallimo_cli_write_pdf";
inline constexpr const char* kWriteOdtEntryName = "tallimo_cli_write_odt";
inline constexpr const wchar_t* kPdfModuleName = L"tallimo-cli-pdf.so";
