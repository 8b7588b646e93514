// "Report...": the dialog that chooses how a calculation's report is made, and the command that
// then saves it as PDF, ODT, HTML or CSV, or prints it.
#pragma once

#include "platform/platform.h"
#include "reports/report.h"

#include <functional>
#include <optional>
#include <string>

enum class ReportOutput { Pdf, Odt, Html, Csv, Print };

// Shows the dialog over owner with `initial` chosen and the header's fields filled in (the title
// offered as default_title where none was typed); on OK the way chosen, and the header as the
// fields hold it; none on Cancel, the header unchanged.
std::optional<ReportOutput> run_report_dialog(HWND owner, ReportOutput initial, ReportHeader& header,
                                              const std::wstring& default_title);

// Saves the report as the output says, asking for the file (the calculation's own name with the
// output's extension is offered), or prints it through the print dialog. A file that cannot be
// written shows the file error box and leaves nothing behind. True when the report was saved or
// printed.
bool make_report(HWND owner, const Report& report, ReportOutput output, const std::wstring& calculation_file);

// The whole command: the dialog (starting from the way chosen last), then make_report of the
// report `made` gives with the header as the user left it. True when the header changed, so that
// the calculation that keeps it is modified.
bool report_command(HWND owner, ReportHeader& header, const std::wstring& default_title, const std::function<Report()>& made,
                    const std::wstring& calculation_file);

// The holidays file the running program reads, for the report's settings.
std::wstring holidays_path_in_use();
