// A report as a PDF: pages numbered, the table's header on every page, Cyrillic embedded; read
// back with poppler's tools as a reader's program reads it.
#include "reports/report_pdf.h"

#include "calendar/calcs.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString run_tool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

ComplexCalc long_calculation(int records) {
    ComplexCalc calc;
    calc.end_date = {31, 12, 2030};
    CalcDate d{1, 1, 2000};
    for (int i = 0; i < records; ++i) {
        DebtRecord r;
        r.date = d;
        r.amount = i % 3 == 2 ? -50.0 : 100.0;
        r.ymd_percent = 12.5;
        r.doc_name = L"счет-фактура";
        r.doc_number = std::to_wstring(i);
        calc.records.insert_sorted(r);
        d = next_day(d);
    }
    return calc;
}

} // namespace

TEST(ReportPdf, PagesAreNumberedWithTheHeaderOnEachAndCyrillicEmbedded) {
    set_current_language(1);
    const Calcs calcs;
    ComplexCalc calc = long_calculation(150);
    const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
    QTemporaryDir folder;
    const std::wstring path = folder.filePath("report.pdf").toStdWString();
    ASSERT_TRUE(write_report_pdf(report, path));
    if (qEnvironmentVariableIsSet("TALLIMO_KEEP_PDF")) QFile::copy(QString::fromStdWString(path), qEnvironmentVariable("TALLIMO_KEEP_PDF"));
    const int pages = report_pdf_pages(report);
    EXPECT_GE(pages, 3);

    const QString info = run_tool("pdfinfo", {QString::fromStdWString(path)});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages)))) << info.toStdString();
    for (int page = 1; page <= pages; ++page) {
        const QString text = run_tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                                    QString::fromStdWString(path), "-"});
        EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Документ"))) << "the header on page " << page;
    }
    const QString fonts = run_tool("pdffonts", {QString::fromStdWString(path)});
    EXPECT_TRUE(fonts.contains("DejaVu")) << fonts.toStdString();
    // Each font line: name, type words, encoding, then the emb, sub and uni columns and the object.
    for (const QString& line : fonts.split('\n').mid(2)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() >= 5) {
            EXPECT_EQ(fields[fields.size() - 5], "yes") << "embedded: " << line.toStdString();
        }
    }
    set_current_language(0);
}

TEST(ReportPdf, APlaceThatCannotHoldTheFileLeavesNothing) {
    const Calcs calcs;
    ComplexCalc calc = long_calculation(3);
    const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
    QTemporaryDir folder;
    EXPECT_FALSE(write_report_pdf(report, folder.filePath("gone/report.pdf").toStdWString()));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
