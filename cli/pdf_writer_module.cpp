#include "cli/pdf_writer_module.h"

#include "reports/report_odt.h"
#include "reports/report_pdf.h"
#include "texts/localization.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <clocale>
#include <cstdio>

namespace {

// The documents are drawn and written with Qt, which needs its application object; the command
// line never shows a window, so it works off the screen whatever display there is.
void start_qt(int language)
{
    // The module keeps its own copy of the engine's state: the page numbers follow the language.
    set_current_language(language);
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
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool tallimo_cli_write_pdf(const Report& report, const wchar_t* path,
                                                                             int language)
{
    start_qt(language);
    return write_report_pdf(report, path);
}

extern "C" __attribute__((visibility("default"))) bool tallimo_cli_write_odt(const Report& report, const wchar_t* path,
                                                                             int language)
{
    start_qt(language);
    return write_report_odt(report, path);
}
