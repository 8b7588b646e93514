#include "reports/report_odt.h"

#include "files/atomic_file.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace {

QString qt(const std::wstring& text) { return QString::fromStdWString(text); }

QTextCharFormat text_format(double points, bool bold) {
    QTextCharFormat f;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    f.setFont(font);
    return f;
}

void paragraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
               Qt::Alignment align = Qt::AlignLeft, double space_after = 0.0) {
    QTextBlockFormat block;
    block.setAlignment(align);
    block.setBottomMargin(space_after);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

void fill_row(QTextTable* table, int row, const Report& report, const std::vector<QString>& cells, bool header, bool bold) {
    const QTextCharFormat format = text_format(9, header || bold);
    for (int column = 0; column < table->columns() && column < static_cast<int>(cells.size()); ++column) {
        QTextTableCell cell = table->cellAt(row, column);
        if (header) {
            QTextCharFormat shade = cell.format();
            shade.setBackground(QColor(0xE8, 0xE8, 0xE8));
            cell.setFormat(shade);
        }
        QTextCursor at = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(!header && report.columns[static_cast<std::size_t>(column)].figure ? Qt::AlignRight : Qt::AlignLeft);
        at.setBlockFormat(block);
        // A line break inside a cell (the document, then its remark) stays a line of that cell.
        at.insertText(QString(cells[static_cast<std::size_t>(column)]).replace(u'\n', QChar::LineSeparator), format);
    }
}

std::vector<QString> texts(const std::vector<ReportCell>& row) {
    std::vector<QString> out;
    for (const ReportCell& cell : row)
        out.push_back(qt(cell.text));
    return out;
}

void build(QTextDocument& document, const Report& report) {
    QTextCursor cursor(&document);
    const QTextCharFormat plain = text_format(10, false), bold = text_format(10, true);
    cursor.setCharFormat(plain);
    bool first = true;
    const auto line = [&](const QString& text, const QTextCharFormat& format, Qt::Alignment align = Qt::AlignLeft,
                          double after = 0.0) {
        if (first) {
            QTextBlockFormat block;
            block.setAlignment(align);
            block.setBottomMargin(after);
            cursor.setBlockFormat(block);
            cursor.insertText(text, format);
            first = false;
        } else {
            paragraph(cursor, text, format, align, after);
        }
    };
    for (const auto& [label, value] : report.parties)
        line(qt(label) + QStringLiteral(": ") + qt(value), plain);
    line(qt(report.title), text_format(13, true), Qt::AlignHCenter, 6);
    for (const auto& [label, value] : report.heading)
        line(qt(label) + QStringLiteral(": ") + qt(value), plain);

    const int rows = 1 + static_cast<int>(report.rows.size()) + (report.totals_row.empty() ? 0 : 1);
    QTextTableFormat table_format;
    table_format.setHeaderRowCount(1);
    table_format.setCellPadding(2);
    table_format.setCellSpacing(0);
    table_format.setBorder(0.5);
    table_format.setBorderCollapse(true);
    // The page's width between its margins, in points (the writer takes a share of it for points).
    table_format.setWidth(QTextLength(QTextLength::FixedLength, 842 - 2 * 34));
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(rows, static_cast<int>(report.columns.size()), table_format);
    std::vector<QString> titles;
    for (const Report::Column& column : report.columns)
        titles.push_back(qt(column.title));
    fill_row(table, 0, report, titles, true, false);
    for (std::size_t i = 0; i < report.rows.size(); ++i)
        fill_row(table, static_cast<int>(i) + 1, report, texts(report.rows[i]), false, false);
    if (!report.totals_row.empty())
        fill_row(table, rows - 1, report, texts(report.totals_row), false, true);
    cursor.movePosition(QTextCursor::End);

    for (const auto& [label, value] : report.totals)
        paragraph(cursor, qt(label) + QStringLiteral(": ") + qt(value), bold);
    paragraph(cursor, qt(report.settings_title), bold);
    for (const std::wstring& setting : report.settings)
        paragraph(cursor, qt(setting), plain);
    for (const std::wstring& closing : report.closing)
        paragraph(cursor, qt(closing), plain);
}

}  // namespace

bool write_report_odt(const Report& report, const std::wstring& path) {
    QTextDocument document;
    build(document, report);
    // Qt's writer closes the device it writes to, so the document is made in memory and then put
    // in its place whole.
    QBuffer bytes;
    QTextDocumentWriter writer(&bytes, "odf");
    if (!writer.write(&document))
        return false;
    return replace_file(path, bytes.data().toStdString()) == IO_Error::Success;
}
