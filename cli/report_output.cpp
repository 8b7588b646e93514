#include "cli/report_output.h"

#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "files/atomic_file.h"
#include "platform/base/text_convert.h"
#include "reports/report_writers.h"
#include "texts/localization.h"

#ifdef TALLIMO_HAVE_PDF
#include "reports/report_pdf.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#endif

namespace {

#ifdef TALLIMO_HAVE_PDF
// The PDF is drawn with Qt, which needs its application object; the command line never shows a
// window, so it draws off the screen whatever display there is.
bool write_pdf(const Report& report, const std::wstring& path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, say) are no business of a script reading stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "tallimo-cli: %s\n", text.toUtf8().constData());
    });
    static int argc = 1;
    static char name[] = "tallimo-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // Qt sets the numeric locale from the environment; figures keep the full stop.
    std::setlocale(LC_NUMERIC, "C");
    return write_report_pdf(report, path);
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
    } else if (format == "pdf") {
#ifdef TALLIMO_HAVE_PDF
        code = write_pdf(report, path) ? IO_Error::Success : IO_Error::OpenFailed;
#else
        throw InputError(std::wstring(cli_text(CliText::NoPdf)));
#endif
    } else {
        throw InputError(cli_text(CliText::BadReportFormat, {arg_text(format)}));
    }
    if (code != IO_Error::Success)
        throw InputError(std::wstring(file_error_text(code)) + L": " + path);
}
