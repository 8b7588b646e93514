// A report laid out on pages, for the PDF and the printer: where every line of text and every
// table cell's frame goes. Each cell is measured and broken into lines once, from the advances of
// its characters, and drawn as those lines: the layout and the drawing never disagree, and a
// report of thousands of periods costs one pass over its text.
#pragma once

#include "reports/report.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPaintDevice;

enum class ReportFont { Text, Bold, Table, TableBold, Title, Count };
// The family, size and weight of each (DejaVu Sans, which has the Cyrillic letters), without
// kerning or shaping, so that a line is as wide as the sum of its letters' advances.
QFont report_font(ReportFont f);
// The space between a table cell's frame and its text, on each side.
constexpr double kCellPadPoints = 1.5;

struct PlacedText {
    QPointF baseline;  // the start of the text's baseline
    QString text;      // one line
    ReportFont font;
};

struct PlacedBox {
    QRectF rect;
    bool frame = true;
    bool fill = false;  // the table header's shade
};

struct ReportPages {
    std::vector<QFont> fonts;                    // by ReportFont
    std::vector<std::vector<PlacedBox>> pages;   // the cells' frames, a list a page
    std::vector<std::vector<PlacedText>> texts;  // the lines of text, a list a page
    QRectF footer;                               // where the page number goes
    double line_width = 1.0;                     // of the frames, in device pixels
    std::vector<double> column_widths;           // of the table, in device pixels
};

// Lays the report out on pages of the body's size (device pixels of the device): the parties
// and the title, the heading, the table (its header again at the top of every page it runs on,
// a row never split), then the totals, settings and closing kept together with the table's last
// row, so that they never stand alone on the last page.
ReportPages lay_out_report(const Report& report, QPaintDevice& device, const QRectF& body);
// The widths of the table's columns as that layout gives them (device pixels of the device),
// filling room, with pad between a cell's frame and its text: a figure, a date and the formula as
// wide as their widest text, the others sharing what is left.
std::vector<double> report_column_widths(const Report& report, QPaintDevice& device, double room, double pad);
