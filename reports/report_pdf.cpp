#include "reports/report_pdf.h"

#include "texts/localization.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace {

// The fonts have Cyrillic letters; the writer embeds what it draws with.
const QString kFamily = QStringLiteral("DejaVu Sans");
constexpr int kPdfResolution = 300;

QString qt(const std::wstring& text) { return QString::fromStdWString(text); }

QString page_number_text(int page, int pages) {
    return current_language() == 1 ? QStringLiteral("Страница %1 из %2").arg(page).arg(pages)
                                   : QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

QFont font(double points, bool bold = false) {
    QFont f(kFamily);
    // No ligatures: "fi" stays two letters when the text is copied or searched.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Everything is measured once and then placed page by page: blocks of text that are never split
// (the heading, a row of the table, a line of the totals or settings), the table's header drawn
// again at the top of every page the table runs on.
class PdfLayout {
public:
    PdfLayout(const Report& report, QPaintDevice& device, const QRectF& body)
        : report_(report), device_(device), body_(body), resolution_(device.logicalDpiY()),
          pad_(points(2.0)), text_(font(8), &device), bold_(font(8, true), &device) {
        measure_columns();
    }

    // Places every block; returns how many pages they take.
    int paginate() {
        pages_.clear();
        double y = body_.top();
        int page = 0;
        bool in_table = false;
        const auto place = [&](Block block, bool table_row) {
            const double header = table_row ? header_height_ : 0.0;
            if (table_row && !in_table) {
                // The header and the first row go together.
                if (y + header + block.height > bottom() && y > body_.top()) {
                    ++page;
                    y = body_.top();
                }
                in_table = true;
                y += header;
            }
            if (y + block.height > bottom() && y > body_.top() + (table_row ? header_height_ : 0.0)) {
                ++page;
                y = body_.top() + (in_table && table_row ? header_height_ : 0.0);
            }
            block.page = page;
            block.top = y;
            block.in_table = table_row;
            y += block.height;
            if (!table_row)
                in_table = false;
            blocks_.push_back(block);
        };
        blocks_.clear();
        place(text_block(qt(report_.title), font(13, true), 4.0), false);
        for (const auto& line : report_.heading)
            place(text_block(qt(line.first) + QStringLiteral(": ") + qt(line.second), font(9)), false);
        place(space(8.0), false);
        for (std::size_t row = 0; row < report_.rows.size(); ++row)
            place(row_block(row), true);
        place(space(8.0), false);
        for (const auto& line : report_.totals)
            place(text_block(qt(line.first) + QStringLiteral(": ") + qt(line.second), font(9, true)), false);
        place(space(8.0), false);
        place(text_block(qt(report_.settings_title), font(9, true)), false);
        for (const std::wstring& line : report_.settings)
            place(text_block(qt(line), font(9)), false);
        page_count_ = page + 1;
        return page_count_;
    }

    void draw(QPainter& painter, QPagedPaintDevice& device) {
        int page = 0;
        bool header_drawn = false;
        for (const Block& block : blocks_) {
            if (block.page != page) {
                footer(painter, page);
                device.newPage();
                page = block.page;
                header_drawn = false;
            }
            if (block.in_table && !header_drawn) {
                draw_row(painter, block.top - header_height_, header_height_, header_cells(), true);
                header_drawn = true;
            }
            if (!block.in_table)
                header_drawn = false;
            if (block.in_table)
                draw_row(painter, block.top, block.height, report_.rows[block.row], false);
            else if (!block.text.isEmpty()) {
                painter.setFont(block.font);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(body_.left(), block.top, body_.width(), block.height), Qt::TextWordWrap, block.text);
            }
        }
        footer(painter, page);
    }

private:
    struct Block {
        double height = 0.0;
        QString text;
        QFont font;
        std::size_t row = 0;
        int page = 0;
        double top = 0.0;
        bool in_table = false;
    };

    double bottom() const { return body_.bottom() - footer_height(); }
    double footer_height() const { return points(14.0); }
    double points(double p) const { return p * resolution_ / 72.0; }

    Block space(double p) const {
        Block b;
        b.height = points(p);
        return b;
    }

    Block text_block(const QString& text, const QFont& f, double after = 1.0) const {
        Block b;
        b.text = text;
        b.font = f;
        const QFontMetricsF metrics(f, &device_);
        b.height = metrics.boundingRect(QRectF(0, 0, body_.width(), 1e9), Qt::TextWordWrap, text).height() + points(after);
        return b;
    }

    std::vector<std::wstring> header_cells() const {
        std::vector<std::wstring> cells;
        for (const Report::Column& c : report_.columns)
            cells.push_back(c.title);
        return cells;
    }

    // Columns kept whole take the width of their widest text; the others share what is left by
    // the width of their widest text, so that the formula and the document wrap only when they must.
    void measure_columns() {
        const std::size_t n = report_.columns.size();
        std::vector<double> natural(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            natural[i] = bold_.horizontalAdvance(qt(report_.columns[i].title));
            for (const auto& row : report_.rows)
                if (i < row.size())
                    natural[i] = std::max(natural[i], text_.horizontalAdvance(qt(row[i])));
            natural[i] += 2 * pad_ + 1;
        }
        widths_.assign(n, 0.0);
        double fixed = 0.0, flexible = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            (report_.columns[i].keep_whole ? fixed : flexible) += natural[i];
        const double left = std::max(body_.width() - fixed, body_.width() * 0.3);
        for (std::size_t i = 0; i < n; ++i) {
            if (report_.columns[i].keep_whole)
                widths_[i] = natural[i];
            else
                widths_[i] = flexible <= left ? natural[i] + (left - flexible) * natural[i] / flexible
                                              : left * natural[i] / flexible;
        }
        // Rounding and a table of whole columns only: the last column takes the rest of the page.
        const double total = std::accumulate(widths_.begin(), widths_.end(), 0.0);
        if (n)
            widths_.back() += body_.width() - total;
        header_height_ = cells_height(header_cells(), bold_);
    }

    double cells_height(const std::vector<std::wstring>& cells, const QFontMetricsF& metrics) const {
        double height = metrics.height();
        for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i)
            height = std::max(height, metrics.boundingRect(QRectF(0, 0, widths_[i] - 2 * pad_, 1e9), Qt::TextWordWrap,
                                                           qt(cells[i])).height());
        return height + 2 * pad_;
    }

    Block row_block(std::size_t row) const {
        Block b;
        b.row = row;
        b.height = cells_height(report_.rows[row], text_);
        return b;
    }

    void draw_row(QPainter& painter, double top, double height, const std::vector<std::wstring>& cells, bool header) {
        double x = body_.left();
        painter.setFont(header ? font(8, true) : font(8));
        painter.setPen(QPen(Qt::black, points(0.5)));
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            const QRectF cell(x, top, widths_[i], height);
            if (header)
                painter.fillRect(cell, QColor(0xE8, 0xE8, 0xE8));
            painter.drawRect(cell);
            const int align = (!header && report_.columns[i].figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
            if (i < cells.size())
                painter.drawText(cell.adjusted(pad_, pad_, -pad_, -pad_), align | Qt::TextWordWrap, qt(cells[i]));
            x += widths_[i];
        }
    }

    void footer(QPainter& painter, int page) {
        painter.setFont(font(8));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(body_.left(), bottom(), body_.width(), footer_height()), Qt::AlignHCenter | Qt::AlignBottom,
                         page_number_text(page + 1, page_count_));
    }

    const Report& report_;
    QPaintDevice& device_;
    QRectF body_;
    double resolution_;  // dots an inch of the device drawn on
    double pad_;
    QFontMetricsF text_;
    QFontMetricsF bold_;
    std::vector<double> widths_;
    double header_height_ = 0.0;
    std::vector<Block> blocks_;
    std::vector<int> pages_;
    int page_count_ = 1;
};

void set_margins(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
}

void set_up(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    set_margins(writer);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Tallimo"));
}

QRectF body_of(const QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiY());
    return QRectF(0, 0, paint.width(), paint.height());
}

// Lays the report out for the device and draws every page; false when the device cannot be painted on.
bool draw_pages(const Report& report, QPagedPaintDevice& device) {
    PdfLayout layout(report, device, body_of(device));
    layout.paginate();
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    layout.draw(painter, device);
    return painter.end();
}

} // namespace

int report_pdf_pages(const Report& report) {
    QPdfWriter writer(QStringLiteral("/dev/null"));
    set_up(writer);
    PdfLayout layout(report, writer, body_of(writer));
    return layout.paginate();
}

bool write_report_pdf(const Report& report, const std::wstring& path) {
    // Written beside the target and put in its place only when whole.
    QSaveFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        set_up(writer);
        writer.setTitle(qt(report.title));
        if (!draw_pages(report, writer))
            return false;
    }
    return file.commit();
}

bool draw_report(const Report& report, QPagedPaintDevice& device) {
    set_margins(device);
    return draw_pages(report, device);
}
