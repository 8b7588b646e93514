#include "reports/report_pdf.h"

#include "reports/pdf_file.h"
#include "reports/report_page.h"
#include "reports/report_words.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int kPdfResolution = 300;

QString page_number_text(int page, int pages) {
    return QString::fromStdWString(std::wstring(report_word(ReportWord::Page)) + std::to_wstring(page) +
                                   std::wstring(report_word(ReportWord::PageOf)) + std::to_wstring(pages));
}

// Draws the pages laid out: every line of text at the place the layout gave it.
class PageDrawer {
public:
    PageDrawer(QPainter& painter, QPagedPaintDevice& device, const ReportPages& pages)
        : painter_(painter), device_(device), pages_(pages) {
        for (const QFont& f : pages_.fonts)
            raw_fonts_.push_back(QRawFont::fromFont(QFont(f, &device)));
    }

    void draw() {
        for (std::size_t page = 0; page < pages_.pages.size(); ++page) {
            if (page)
                device_.newPage();
            painter_.setPen(QPen(Qt::black, pages_.line_width));
            for (const PlacedBox& box : pages_.pages[page]) {
                if (box.fill)
                    painter_.fillRect(box.rect, QColor(0xE8, 0xE8, 0xE8));
                if (box.frame)
                    painter_.drawRect(box.rect);
            }
            for (const PlacedText& text : pages_.texts[page])
                draw_line(text);
            painter_.setFont(pages_.fonts[static_cast<std::size_t>(ReportFont::Text)]);
            painter_.drawText(pages_.footer, Qt::AlignHCenter | Qt::AlignBottom,
                              page_number_text(static_cast<int>(page) + 1, static_cast<int>(pages_.pages.size())));
        }
    }

private:
    // A line of text as its glyphs, placed by the font's own advances: the text is not laid out
    // again to be drawn (no shaping is asked of these fonts, so each letter is one glyph).
    void draw_line(const PlacedText& text) {
        const QRawFont& font = raw_fonts_[static_cast<std::size_t>(text.font)];
        const QList<quint32> glyphs = font.glyphIndexesForString(text.text);
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions(glyphs.size());
        QPointF at(0, 0);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            positions[i] = at;
            at += advances[i];
        }
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter_.drawGlyphRun(text.baseline, run);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const ReportPages& pages_;
    std::vector<QRawFont> raw_fonts_;
};

// The page lies across: the table of periods is wide.
constexpr double kMarginMillimetres = 12;

QPageLayout page_layout() {
    const double m = kMarginMillimetres;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

void set_up(QPdfWriter& writer) {
    writer.setPageLayout(page_layout());
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Tallimo"));
}

QRectF body_of(const QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiY());
    // Only the size of the printable area is taken. The origin is zero because the painter's own
    // origin already lies at the corner inside the margins.
    return QRectF(0, 0, paint.width(), paint.height());
}

// Lays the report out for the device and draws every page; false when the device cannot be painted on.
bool draw_pages(const Report& report, QPagedPaintDevice& device) {
    const ReportPages pages = lay_out_report(report, device, body_of(device));
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    PageDrawer(painter, device, pages).draw();
    return painter.end();
}

// Through Qt's PDF engine, which embeds any kind of font.
bool write_through_qt(const Report& report, const std::wstring& path) {
    QSaveFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        set_up(writer);
        writer.setTitle(QString::fromStdWString(report.title));
        if (!draw_pages(report, writer))
            return false;
    }
    return file.commit();
}

} // namespace

int report_pdf_pages(const Report& report) {
    QPdfWriter writer(QStringLiteral("/dev/null"));
    set_up(writer);
    return static_cast<int>(lay_out_report(report, writer, body_of(writer)).pages.size());
}

ReportPageSize report_page_size() {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return {a4.height(), a4.width(), kMarginMillimetres};
}

std::vector<double> report_column_points(const Report& report, double pad) {
    QPdfWriter writer(QStringLiteral("/dev/null"));
    set_up(writer);
    const double pixels = writer.logicalDpiY() / 72.0;
    std::vector<double> widths = report_column_widths(report, writer, body_of(writer).width(), pad * pixels);
    for (double& w : widths)
        w /= pixels;
    return widths;
}

bool write_report_pdf(const Report& report, const std::wstring& path) {
    // Measured and laid out as for the printer, then written as a file of our own: Qt's engine
    // writes every letter as a move and a one-letter string, which costs the most of a long report.
    const QFont regular = report_font(ReportFont::Text), bold = report_font(ReportFont::Bold);
    std::vector<QRawFont> fonts = {QRawFont::fromFont(regular), QRawFont::fromFont(bold)};
    // Where the fonts found in their place are no TrueType fonts, Qt's engine writes the file.
    for (const QRawFont& font : fonts)
        if (!PdfFile::can_embed(font))
            return write_through_qt(report, path);
    QPdfWriter device(QStringLiteral("/dev/null"));
    set_up(device);
    const ReportPages pages = lay_out_report(report, device, body_of(device));
    const QSize paper = QPageSize(QPageSize::A4).sizePoints();
    const double pixel = 72.0 / device.logicalDpiY();
    const double margin = kMarginMillimetres * 72 / 25.4;
    const auto points = [&](const QRectF& r) {
        return QRectF(margin + r.left() * pixel, margin + r.top() * pixel, r.width() * pixel, r.height() * pixel);
    };
    PdfFile file(paper.height(), paper.width(), std::move(fonts));
    const QFontMetricsF footer_metrics(regular, &device);
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        file.new_page();
        for (const PlacedBox& box : pages.pages[page]) {
            if (box.fill)
                file.shade(points(box.rect), 0xE8 / 255.0);
            if (box.frame)
                file.frame(points(box.rect), pages.line_width * pixel);
        }
        for (const PlacedText& text : pages.texts[page]) {
            const QFont& font = pages.fonts[static_cast<std::size_t>(text.font)];
            file.text(margin + text.baseline.x() * pixel, margin + text.baseline.y() * pixel, font.bold() ? 1 : 0,
                      font.pointSizeF(), text.text);
        }
        const QString number = page_number_text(static_cast<int>(page) + 1, static_cast<int>(pages.pages.size()));
        const double width = footer_metrics.horizontalAdvance(number);
        file.text(margin + (pages.footer.center().x() - width / 2) * pixel,
                  margin + (pages.footer.bottom() - footer_metrics.descent()) * pixel, 0, regular.pointSizeF(), number);
    }
    // A letter the fonts do not have is drawn by Qt's engine from another font.
    if (file.lacks_letters())
        return write_through_qt(report, path);
    // Written beside the target and put in its place only when whole.
    QSaveFile out(QString::fromStdWString(path));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const std::string bytes = file.finish(QString::fromStdWString(report.title), QStringLiteral("Tallimo"));
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    return out.commit();
}

bool draw_report(const Report& report, QPagedPaintDevice& device) {
    device.setPageLayout(page_layout());
    return draw_pages(report, device);
}
