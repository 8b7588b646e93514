// A report as a PDF: the worked example's rows as a reader's program reads them back, the pages
// numbered with the table's header on each, Cyrillic embedded, the end never alone on the last
// page; read back with poppler's tools.
#include "reports/pdf_file.h"
#include "reports/report_odt.h"
#include "reports/report_page.h"
#include "reports/report_pdf.h"
#include "reports/truetype_subset.h"
#include "reports/tests/worked_example.h"

#include "calendar/calcs.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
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

// The text of some pages, no-break spaces read as spaces.
std::string pdf_text(const std::wstring& path, int first = 1, int last = 0) {
    QStringList args = {"-f", QString::number(first)};
    if (last)
        args << "-l" << QString::number(last);
    args << "-layout" << QString::fromStdWString(path) << "-";
    return report_example::plain_spaces(run_tool("pdftotext", args).toStdString());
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

class ReportPdf : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { set_current_language(GetParam()); }
    void TearDown() override { set_current_language(0); }
    std::wstring path(const char* name) { return folder_.filePath(name).toStdWString(); }
    const Calcs calcs;
    QTemporaryDir folder_;
};

} // namespace

// Every cell of the worked example's rows stands in the PDF's text, each formula on one line.
TEST_P(ReportPdf, TheWorkedExampleReadsBackRowByRow) {
    for (ComplexCalc calc : {report_example::claim(), report_example::penalty()}) {
        calc.report_header.court = L"Арбитражный суд города Москвы";
        calc.report_header.signed_by = L"Иванов И. И.";
        const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
        const std::wstring file = path("example.pdf");
        ASSERT_TRUE(write_report_pdf(report, file));
        if (qEnvironmentVariableIsSet("TALLIMO_KEEP_PDF"))
            QFile::copy(QString::fromStdWString(file), qEnvironmentVariable("TALLIMO_KEEP_PDF") + "_" + QString::number(GetParam()) +
                                                            "_" + QString::number(report.rows.size()) + ".pdf");
        const std::string text = pdf_text(file);
        for (const auto& row : report.rows) {
            // The number, the dates, the days and the figures each stand whole; the formula too.
            for (const std::size_t column : {1u, 2u, 3u, 4u, 10u, 11u}) {
                const std::string cell = report_example::plain_spaces(to_utf8(row[column].text));
                if (column == 10)
                    EXPECT_NE(text.find(cell.substr(cell.find(" = "))), std::string::npos) << "the result with its sign: " << cell;
                else
                    EXPECT_NE(text.find(cell), std::string::npos) << cell;
            }
        }
        for (const std::wstring& line : {report.title, report.totals.back().second, report.settings.back(), report.closing[0]})
            EXPECT_NE(text.find(report_example::plain_spaces(to_utf8(line))), std::string::npos) << to_utf8(line);
        EXPECT_NE(text.find("Арбитражный суд города Москвы"), std::string::npos);
        // A number typed with its sign prints one: the signs are those of the cells and titles.
        const auto signs = [](const std::string& in) {
            std::size_t count = 0;
            for (std::size_t at = in.find("№"); at != std::string::npos; at = in.find("№", at + 1))
                ++count;
            return count;
        };
        std::size_t expected = 0;
        for (const auto& row : report.rows)
            for (const ReportCell& cell : row)
                expected += signs(to_utf8(cell.text));
        for (const Report::Column& column : report.columns)
            expected += signs(to_utf8(column.title)) * static_cast<std::size_t>(report_pdf_pages(report));
        EXPECT_EQ(signs(text), expected);
        EXPECT_EQ(signs(to_utf8(report.rows[0][8].text)), 1u);
    }
}

TEST_P(ReportPdf, PagesAreNumberedWithTheHeaderOnEachAndCyrillicEmbedded) {
    ComplexCalc calc = long_calculation(150);
    const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
    const std::wstring file = path("report.pdf");
    ASSERT_TRUE(write_report_pdf(report, file));
    const int pages = report_pdf_pages(report);
    EXPECT_GE(pages, 3);

    const QString info = run_tool("pdfinfo", {QString::fromStdWString(file)});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842\\S* x 595")))) << "A4 lying across";
    const std::string document = to_utf8(report.columns[6].title).substr(0, 8);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = pdf_text(file, page, page);
        const std::string number = GetParam() ? "Страница " + std::to_string(page) + " из " + std::to_string(pages)
                                              : "Page " + std::to_string(page) + " of " + std::to_string(pages);
        EXPECT_NE(text.find(number), std::string::npos) << page;
        EXPECT_NE(text.find(document), std::string::npos) << "the header on page " << page;
    }
    // The settings and the totals stand on the last page with the table's last row.
    const std::string last = pdf_text(file, pages, pages);
    EXPECT_NE(last.find(to_utf8(report.settings_title)), std::string::npos);
    EXPECT_NE(last.find(report_example::plain_spaces(to_utf8(report.rows.back().back().text))), std::string::npos);
    EXPECT_NE(last.find(to_utf8(report.totals_row[0].text)), std::string::npos);

    const QString fonts = run_tool("pdffonts", {QString::fromStdWString(file)});
    EXPECT_TRUE(fonts.contains("DejaVu")) << fonts.toStdString();
    // Each font line: name, type words, encoding, then the emb, sub and uni columns and the object.
    for (const QString& line : fonts.split('\n').mid(2)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() >= 5) {
            EXPECT_EQ(fields[fields.size() - 5], "yes") << "embedded: " << line.toStdString();
        }
    }
}

// However many rows the last page would hold, the end of the report never stands there alone.
TEST_P(ReportPdf, TheEndNeverStandsAloneOnTheLastPage) {
    for (int records = 20; records <= 60; ++records) {
        ComplexCalc calc = long_calculation(records);
        const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
        const std::wstring file = path("end.pdf");
        ASSERT_TRUE(write_report_pdf(report, file));
        const int pages = report_pdf_pages(report);
        const std::string last = pdf_text(file, pages, pages);
        EXPECT_NE(last.find(report_example::plain_spaces(to_utf8(report.rows.back().back().text))), std::string::npos)
            << records << " records, " << pages << " pages";
    }
}

// The OpenDocument text holds what the PDF holds: every cell, title, total, setting and closing
// line, read back from the document's own content.
TEST_P(ReportPdf, TheOdtHoldsEveryFigureOfThePdf) {
    for (ComplexCalc calc : {report_example::claim(), report_example::penalty()}) {
        calc.report_header = {L"", L"Арбитражный суд города Москвы", L"ООО «Альфа»", L"ООО «Бета»", L"А40-1/2023", L"Иванов И. И."};
        const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
        const std::wstring file = path("example.odt");
        ASSERT_TRUE(write_report_odt(report, file));
        if (qEnvironmentVariableIsSet("TALLIMO_KEEP_PDF"))
            QFile::copy(QString::fromStdWString(file), qEnvironmentVariable("TALLIMO_KEEP_PDF") + "_" + QString::number(GetParam()) +
                                                            "_" + QString::number(report.rows.size()) + ".odt");
        QString content = run_tool("unzip", {"-p", QString::fromStdWString(file), "content.xml"});
        ASSERT_FALSE(content.isEmpty());
        // A package readers recognise: the mimetype first and stored as it is, every entry whole.
        QFile package(QString::fromStdWString(file));
        ASSERT_TRUE(package.open(QIODevice::ReadOnly));
        EXPECT_EQ(package.read(38 + 39).mid(30), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
        EXPECT_FALSE(run_tool("unzip", {"-tq", QString::fromStdWString(file)}).isEmpty()) << "every entry's checksum agrees";

        // The page of the PDF: A4 lying across with its margins; the header row repeats on each
        // page; a row is never split; the columns fill the width between the margins.
        const QString styles = run_tool("unzip", {"-p", QString::fromStdWString(file), "styles.xml"});
        for (const char* page : {"fo:page-width=\"297.00mm\"", "fo:page-height=\"210.00mm\"", "style:print-orientation=\"landscape\"",
                                 "fo:margin-left=\"12.00mm\"", "fo:margin-top=\"12.00mm\"", "<text:page-number"})
            EXPECT_TRUE(styles.contains(page)) << page;
        EXPECT_TRUE(content.contains(QRegularExpression("<table:table-header-rows><table:table-row[^>]*><table:table-cell[^>]*>"
                                                        "<text:p[^>]*>" + QRegularExpression::escape(QString::fromStdWString(report.columns[0].title)))));
        EXPECT_TRUE(content.contains("fo:keep-together=\"always\""));
        double width = 0.0;
        const QRegularExpression column("style:column-width=\"([0-9.]+)pt\"");
        for (auto found = column.globalMatch(content); found.hasNext();)
            width += found.next().captured(1).toDouble();
        EXPECT_NEAR(width, (297 - 2 * 12) * 72 / 25.4, 1.0);
        content.replace(QRegularExpression("<text:line-break/>"), "\n");
        // Runs of spaces are written as one element with their count.
        for (QRegularExpressionMatch run; (run = QRegularExpression("<text:s(?: text:c=\"(\\d+)\")?/>").match(content)).hasMatch();)
            content.replace(run.capturedStart(), run.capturedLength(), QString(run.captured(1).isEmpty() ? 1 : run.captured(1).toInt(), u' '));
        content.replace(QRegularExpression("<[^>]*>"), "\t");
        const std::string text = content.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&").toStdString();
        const auto has = [&](const std::wstring& wanted) {
            const std::string utf8 = to_utf8(wanted);
            EXPECT_NE(text.find(utf8), std::string::npos) << utf8;
        };
        for (const auto& row : report.rows)
            for (const ReportCell& cell : row)
                if (cell.text.find(L'\n') == std::wstring::npos)
                    has(cell.text);
        for (const ReportCell& cell : report.totals_row)
            has(cell.text);
        for (const Report::Column& column : report.columns)
            has(column.title);
        has(report.title);
        for (const auto& lines : {report.parties, report.heading, report.totals})
            for (const auto& [label, value] : lines)
                has(label + L": " + value);
        for (const std::wstring& line : report.settings)
            has(line);
        for (const std::wstring& line : report.closing)
            has(line);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportPdf, ::testing::Values(0, 1));

TEST(ReportPdfFile, APlaceThatCannotHoldTheFileLeavesNothing) {
    const Calcs calcs;
    ComplexCalc calc = long_calculation(3);
    const Report report = make_summary_report(calc, calcs, report_context(calcs, L""));
    QTemporaryDir folder;
    EXPECT_FALSE(write_report_pdf(report, folder.filePath("gone/report.pdf").toStdWString()));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The font a PDF embeds holds the outlines of every glyph drawn, with those a letter made of
// others is built from, and nothing of the glyphs not drawn.
TEST(ReportPdfFont, TheSubsetKeepsTheGlyphsDrawn) {
    const QRawFont font = QRawFont::fromFont(report_font(ReportFont::Text));
    ASSERT_TRUE(PdfFile::can_embed(font));
    const QList<quint32> drawn = font.glyphIndexesForString(QStringLiteral("Мораторий № 0042 ё")),
                         other = font.glyphIndexesForString(QStringLiteral("Z"));
    const std::string file = truetype_subset(font, {drawn.begin(), drawn.end()});
    const QRawFont subset(QByteArray(file.data(), static_cast<qsizetype>(file.size())), font.pixelSize());
    ASSERT_TRUE(subset.isValid());
    for (const quint32 glyph : drawn)
        EXPECT_EQ(subset.pathForGlyph(glyph), font.pathForGlyph(glyph)) << glyph;
    EXPECT_FALSE(font.pathForGlyph(other[0]).isEmpty());
    EXPECT_TRUE(subset.pathForGlyph(other[0]).isEmpty());
}
