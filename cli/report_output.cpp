#include "cli/report_output.h"

#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "files/atomic_file.h"
#include "platform/base/text_convert.h"
#include "reports/report_writers.h"
#include "texts/localization.h"

#ifdef TALLIMO_HAVE_PDF
#include "cli/pdf_writer_module.h"
#include "settings/data_files.h"

#include <dlfcn.h>
#endif

namespace {

#ifdef TALLIMO_HAVE_PDF
// The PDF writer lies beside the executable and is loaded on the first PDF; it stays loaded (its
// Qt application lives until the process ends).
// The same module writes the OpenDocument text.
bool write_with_qt(const char* entry_name, const Report& report, const std::wstring& path)
{
    static void* const module = dlopen(to_utf8(shipped_data_file(kPdfModuleName)).c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<WritePdfEntry>(dlsym(module, entry_name)) : nullptr;
    if (!entry)
        throw InputError(std::wstring(cli_text(CliText::NoPdf)));
    return entry(report, path.c_str(), current_language());
}
#endif

}  // namespace

void write_report_file(const Report& report, const std::string& format, const std::wstring& path)
{
    IO_Error::ErrorCode code = IO_Error::Success;
    if (format == "html") {
        code = replace_file(path, report_html(report));
    } else if (format == "csv") {
        code = replace_file(path, report_csv(report));
    } else if (format == "pdf" || format == "odt") {
#ifdef TALLIMO_HAVE_PDF
        const char* const entry = format == "pdf" ? kWritePdfEntryName : kWriteOdtEntryName;
        code = write_with_qt(entry, report, path) ? IO_Error::Success : IO_Error::OpenFailed;
#else
        throw InputError(std::wstring(cli_text(CliText::NoPdf)));
#endif
    } else {
        throw InputError(cli_text(CliText::BadReportFormat, {arg_text(format)}));
    }
    if (code != IO_Error::Success)
        throw InputError(std::wstring(file_error_text(code)) + L": " + path);
}
