#include "reports/report_page.h"

#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

namespace {

// The fonts have Cyrillic letters; the writer embeds what it draws with.
const QString kFamily = QStringLiteral("DejaVu Sans");

// The sizes in points and the weights, by ReportFont.
constexpr std::array<std::pair<double, bool>, static_cast<std::size_t>(ReportFont::Count)> kFonts = {
    {{10, false}, {10, true}, {9, false}, {9, true}, {13, true}}};

QFont font(double points, bool bold) {
    QFont f(kFamily);
    // No ligatures and no shaping: "fi" stays two letters when the text is copied or searched, and
    // a line's width is the sum of its letters' advances, as it is measured here.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setKerning(false);
    // The outlines' own advances, unrounded at every size: the widths the PDF's fonts give.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The advance of every character of one font, asked of the font once per character.
class Advances {
public:
    Advances(const QFont& f, QPaintDevice& device) : metrics_(f, &device) {
        common_.fill(-1.0);
    }

    double of(QChar c) {
        const char16_t u = c.unicode();
        if (u < common_.size()) {
            double& a = common_[u];
            if (a < 0)
                a = metrics_.horizontalAdvance(c);
            return a;
        }
        const auto found = others_.find(u);
        if (found != others_.end())
            return found->second;
        return others_[u] = metrics_.horizontalAdvance(c);
    }
    double of(QStringView text) {
        double width = 0.0;
        for (const QChar c : text)
            width += of(c);
        return width;
    }
    const QFontMetricsF& metrics() const { return metrics_; }

private:
    QFontMetricsF metrics_;
    std::array<double, 0x500> common_;  // Latin and Cyrillic
    std::unordered_map<char16_t, double> others_;
};

// The widest of the text's hard lines, and the widest stretch between two breakable spaces.
struct Extent {
    double whole = 0.0;
    double word = 0.0;
};

Extent extent_of(const QString& text, Advances& advances) {
    Extent e;
    double line = 0.0, word = 0.0;
    for (const QChar c : text) {
        if (c == u'\n') {
            e.whole = std::max(e.whole, line);
            e.word = std::max(e.word, word);
            line = word = 0.0;
            continue;
        }
        const double a = advances.of(c);
        line += a;
        if (c == u' ') {
            e.word = std::max(e.word, word);
            word = 0.0;
        } else {
            word += a;
        }
    }
    e.whole = std::max(e.whole, line);
    e.word = std::max(e.word, word);
    return e;
}

// Breaks the text into lines no wider than width: at its line feeds, then at plain spaces (never
// at a no-break space), a word wider than a line by its characters.
std::vector<QString> wrap(const QString& text, double room, Advances& advances) {
    // Sums of the same advances in another order differ in their last bits.
    const double width = room * (1 + 1e-9) + 1e-6;
    std::vector<QString> lines;
    const double space = advances.of(u' ');
    for (const QStringView paragraph : QStringView(text).split(u'\n')) {
        QString line;
        double line_width = 0.0;
        bool started = false;
        for (const QStringView word : paragraph.split(u' ')) {
            const double word_width = advances.of(word);
            if (started && line_width + space + word_width <= width) {
                line += u' ';
                line += word;
                line_width += space + word_width;
                continue;
            }
            if (started)
                lines.push_back(line);
            QStringView rest = word;
            while (advances.of(rest) > width && rest.size() > 1) {
                qsizetype cut = 0;
                double taken = 0.0;
                while (cut < rest.size() - 1 && taken + advances.of(rest[cut]) <= width)
                    taken += advances.of(rest[cut++]);
                cut = std::max<qsizetype>(cut, 1);
                lines.push_back(rest.first(cut).toString());
                rest = rest.sliced(cut);
            }
            line = rest.toString();
            line_width = advances.of(rest);
            started = true;
        }
        lines.push_back(line);
    }
    return lines;
}

QString qt(const std::wstring& text) { return QString::fromStdWString(text); }

// Columns kept whole take the width of their widest text; the others share what is left by
// the width of their widest text, so that the document and the rate wrap only when they must.
// Where even that leaves no room, a whole column too breaks at its spaces.
std::vector<double> column_widths(const Report& report, Advances& table, Advances& bold, double room, double pad) {
    const std::size_t n = report.columns.size();
    std::vector<double> want(n, 0.0), least(n, 0.0), word(n, 0.0);
    const double frame = 2 * pad + 1;
    for (std::size_t i = 0; i < n; ++i) {
        // A column's title may always break at its spaces.
        const Extent title = extent_of(qt(report.columns[i].title), bold);
        Extent cells;
        const auto take = [&](const std::vector<ReportCell>& row, Advances& font) {
            if (i >= row.size())
                return;
            const Extent e = extent_of(qt(row[i].text), font);
            cells.whole = std::max(cells.whole, e.whole);
            cells.word = std::max(cells.word, e.word);
        };
        for (const auto& row : report.rows)
            take(row, table);
        take(report.totals_row, bold);
        want[i] = std::max(title.whole, cells.whole) + frame;
        word[i] = std::max(title.word, cells.word) + frame;
        least[i] = report.columns[i].keep_whole ? std::max(title.word, cells.whole) + frame : word[i];
    }
    // Where the whole columns leave too little room, the widest of them (the formula) breaks
    // at its spaces first, then the next, until the table fits.
    while (std::accumulate(least.begin(), least.end(), 0.0) > room) {
        std::size_t widest = n;
        for (std::size_t i = 0; i < n; ++i)
            if (least[i] > word[i] && (widest == n || least[i] - word[i] > least[widest] - word[widest]))
                widest = i;
        if (widest == n)
            break;
        least[widest] = word[widest];
    }
    std::vector<double> widths = least;
    double extra = room - std::accumulate(widths.begin(), widths.end(), 0.0);
    const double wanted = [&] {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            sum += want[i] - widths[i];
        return sum;
    }();
    if (extra > 0 && wanted > 0) {
        const double share = std::min(1.0, extra / wanted);
        for (std::size_t i = 0; i < n; ++i)
            widths[i] += (want[i] - widths[i]) * share;
    }
    extra = room - std::accumulate(widths.begin(), widths.end(), 0.0);
    if (n && extra > 0) {
        // What is left goes to the first column that may wrap (the document), else the last.
        std::size_t to = n - 1;
        for (std::size_t i = 0; i < n; ++i)
            if (!report.columns[i].keep_whole) {
                to = i;
                break;
            }
        widths[to] += extra;
    } else if (n && extra < 0) {
        for (double& w : widths)
            w *= room / (room - extra);
    }
    return widths;
}

class Layout {
public:
    Layout(const Report& report, QPaintDevice& device, const QRectF& body)
        : report_(report), body_(body), resolution_(device.logicalDpiY()) {
        for (int f = 0; f < static_cast<int>(ReportFont::Count); ++f) {
            pages_.fonts.push_back(report_font(static_cast<ReportFont>(f)));
            advances_.emplace_back(pages_.fonts.back(), device);
        }
        pad_ = points(kCellPadPoints);
        pages_.line_width = points(0.5);
        pages_.footer = QRectF(body_.left(), body_.bottom() - points(12), body_.width(), points(12));
        bottom_ = pages_.footer.top() - points(2);
    }

    ReportPages run() {
        measure_table();
        new_page();
        text_lines(report_.parties, ReportFont::Text);
        if (!report_.parties.empty())
            y_ += points(6);
        paragraph(qt(report_.title), ReportFont::Title, true);
        y_ += points(4);
        text_lines(report_.heading, ReportFont::Text);
        y_ += points(6);
        table();
        return std::move(pages_);
    }

private:
    // One cell broken into its lines.
    struct CellLines {
        std::vector<QString> lines;
        bool right = false;
    };
    struct Row {
        std::vector<CellLines> cells;
        double height = 0.0;
        bool header = false;
        bool bold = false;
    };
    // A piece of text over the page's width, or the end of the report kept together.
    struct TextPiece {
        std::vector<QString> lines;
        ReportFont font;
        bool centred = false;
        double after = 0.0;
    };

    double points(double p) const { return p * resolution_ / 72.0; }
    Advances& advances(ReportFont f) { return advances_[static_cast<std::size_t>(f)]; }
    double line_height(ReportFont f) { return advances(f).metrics().lineSpacing(); }

    void new_page() {
        pages_.pages.emplace_back();
        pages_.texts.emplace_back();
        y_ = body_.top();
    }

    TextPiece piece(const QString& text, ReportFont f, bool centred, double after = 0.0) {
        return {wrap(text, body_.width(), advances(f)), f, centred, after};
    }
    double height_of(const TextPiece& p) { return static_cast<double>(p.lines.size()) * line_height(p.font) + p.after; }

    void put(const TextPiece& p) {
        Advances& a = advances(p.font);
        for (const QString& line : p.lines) {
            const double x = p.centred ? body_.left() + (body_.width() - a.of(line)) / 2 : body_.left();
            pages_.texts.back().push_back({QPointF(x, y_ + a.metrics().ascent()), line, p.font});
            y_ += line_height(p.font);
        }
        y_ += p.after;
    }

    // A piece that does not fit in what is left of the page starts the next one.
    void paragraph(const QString& text, ReportFont f, bool centred) {
        const TextPiece p = piece(text, f, centred);
        if (y_ + height_of(p) > bottom_ && y_ > body_.top())
            new_page();
        put(p);
    }

    void text_lines(const std::vector<Report::Line>& lines, ReportFont f) {
        for (const auto& [label, value] : lines)
            paragraph(qt(label) + QStringLiteral(": ") + qt(value), f, false);
    }

    void measure_table() {
        pages_.column_widths =
            column_widths(report_, advances(ReportFont::Table), advances(ReportFont::TableBold), body_.width(), pad_);
    }

    Row row_of(const std::vector<ReportCell>& cells, bool header, bool bold) {
        Row row;
        row.header = header;
        row.bold = bold;
        const ReportFont f = header || bold ? ReportFont::TableBold : ReportFont::Table;
        std::size_t most = 1;
        for (std::size_t i = 0; i < pages_.column_widths.size(); ++i) {
            CellLines cell;
            cell.right = !header && report_.columns[i].figure;
            if (i < cells.size() && !cells[i].text.empty())
                cell.lines = wrap(qt(cells[i].text), pages_.column_widths[i] - 2 * pad_ - 1, advances(f));
            most = std::max(most, cell.lines.size());
            row.cells.push_back(std::move(cell));
        }
        row.height = static_cast<double>(most) * line_height(f) + 2 * pad_;
        return row;
    }

    void put_row(const Row& row) {
        const ReportFont f = row.header || row.bold ? ReportFont::TableBold : ReportFont::Table;
        Advances& a = advances(f);
        double x = body_.left();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const double w = pages_.column_widths[i];
            pages_.pages.back().push_back({QRectF(x, y_, w, row.height), true, row.header});
            double baseline = y_ + pad_ + a.metrics().ascent();
            for (const QString& line : row.cells[i].lines) {
                const double left = row.cells[i].right ? x + w - pad_ - a.of(line) : x + pad_;
                pages_.texts.back().push_back({QPointF(left, baseline), line, f});
                baseline += line_height(f);
            }
            x += w;
        }
        y_ += row.height;
    }

    void table() {
        std::vector<ReportCell> titles;
        for (const Report::Column& c : report_.columns)
            titles.push_back({c.title});
        const Row header = row_of(titles, true, false);

        std::vector<TextPiece> end;
        for (const auto& [label, value] : report_.totals)
            end.push_back(piece(qt(label) + QStringLiteral(": ") + qt(value), ReportFont::Bold, false));
        if (!end.empty())
            end.back().after = points(8);
        end.push_back(piece(qt(report_.settings_title), ReportFont::Bold, false));
        for (const std::wstring& line : report_.settings)
            end.push_back(piece(qt(line), ReportFont::Text, false));
        if (!report_.closing.empty())
            end.back().after = points(14);
        for (const std::wstring& line : report_.closing)
            end.push_back(piece(qt(line), ReportFont::Text, false, points(4)));
        double end_height = points(8);
        for (const TextPiece& p : end)
            end_height += height_of(p);

        std::vector<Row> rows;
        rows.reserve(report_.rows.size() + 1);
        for (const auto& cells : report_.rows)
            rows.push_back(row_of(cells, false, false));
        if (!report_.totals_row.empty())
            rows.push_back(row_of(report_.totals_row, false, true));

        const double page = bottom_ - body_.top();
        bool header_on_page = false;
        // The last period and the totals row go with the end of the report, unless together they
        // fill a page.
        const std::size_t tail = rows.size() - std::min<std::size_t>(rows.size(), report_.totals_row.empty() ? 1 : 2);
        double tail_height = end_height;
        for (std::size_t i = tail; i < rows.size(); ++i)
            tail_height += rows[i].height;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double needed = rows[i].height;
            if (i == tail && tail_height + header.height <= page)
                needed = tail_height;
            if (!header_on_page)
                needed += header.height;
            if (y_ + needed > bottom_ && (y_ > body_.top() || header_on_page)) {
                new_page();
                header_on_page = false;
            }
            if (!header_on_page) {
                put_row(header);
                header_on_page = true;
            }
            put_row(rows[i]);
        }
        // The gap before the end is part of its height, counted once.
        if (y_ + end_height > bottom_ && y_ > body_.top())
            new_page();
        else
            y_ += points(8);
        for (const TextPiece& p : end) {
            if (y_ + height_of(p) > bottom_ && y_ > body_.top())
                new_page();
            put(p);
        }
    }

    const Report& report_;
    QRectF body_;
    double resolution_;
    double pad_ = 0.0;
    double bottom_ = 0.0;
    double y_ = 0.0;
    std::vector<Advances> advances_;
    ReportPages pages_;
};

} // namespace

QFont report_font(ReportFont f) {
    const auto& [points, bold] = kFonts[static_cast<std::size_t>(f)];
    return font(points, bold);
}

ReportPages lay_out_report(const Report& report, QPaintDevice& device, const QRectF& body) {
    return Layout(report, device, body).run();
}

std::vector<double> report_column_widths(const Report& report, QPaintDevice& device, double room, double pad) {
    Advances table(report_font(ReportFont::Table), device), bold(report_font(ReportFont::TableBold), device);
    return column_widths(report, table, bold, room, pad);
}
