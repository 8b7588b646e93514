#include "cli/text_output.h"

#include "cli/cli_texts.h"
#include "cli/date_input.h"
#include "panes/figure_text.h"
#include "platform/base/text_convert.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// A date as the reports and the screens write it, "01.03.2024"; no date as the files write it.
std::wstring shown_date(const CalcDate& date) { return date.day ? dotted_date(date) : date_text(date); }

bool is_scalar(const Value& v) { return !std::holds_alternative<Section>(v) && !std::holds_alternative<Table>(v); }

std::wstring padded(const std::wstring& text, std::size_t width, bool right)
{
    const std::wstring pad(width > text.size() ? width - text.size() : 0, L' ');
    return right ? pad + text : text + pad;
}

// Writes the report line by line to its stream as UTF-8, through one buffer used again.
class Lines {
public:
    explicit Lines(std::FILE* stream) : stream_(stream) {}
    ~Lines() { flush(); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // A line without the spaces that padding left at its end.
    void add(std::wstring_view line)
    {
        append_utf8(pending_, line.substr(0, line.find_last_not_of(L' ') + 1));
        end_line();
    }
    // The UTF-8 text a line is made in, in place: what start returns is appended to, then the
    // line is ended by finish.
    std::string& start()
    {
        line_start_ = pending_.size();
        return pending_;
    }
    void finish()
    {
        const std::size_t last = pending_.find_last_not_of(' ');
        pending_.resize(last == std::string::npos || last < line_start_ ? line_start_ : last + 1);
        end_line();
    }

private:
    void end_line()
    {
        pending_ += '\n';
        if (pending_.size() >= kFlushAt) flush();
    }
    void flush()
    {
        std::fwrite(pending_.data(), 1, pending_.size(), stream_);
        pending_.clear();
    }

    static constexpr std::size_t kFlushAt = 64 * 1024;
    std::FILE* stream_;
    std::string pending_;
    std::size_t line_start_ = 0;
};

// Rows of label and value, the labels in one column and the values right-aligned in the next.
void write_rows(Lines& out, const std::wstring& indent, const std::vector<const Field*>& rows)
{
    std::size_t label_width = 0;
    std::size_t value_width = 0;
    std::vector<std::wstring> values;
    for (const Field* f : rows) {
        values.push_back(value_text(f->value));
        label_width = std::max(label_width, f->label.size());
        value_width = std::max(value_width, values.back().size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.add(indent + padded(rows[i]->label, label_width, false) + L"  " + padded(values[i], value_width, true));
}

// A date as UTF-8 at the end of out, as shown_date writes it; returns how many characters it is.
std::size_t append_shown_date(std::string& out, const CalcDate& date)
{
    const std::size_t at = out.size();
    if (date.day)
        append_dotted_date(out, date);
    else
        append_plain_dotted_date(out, date);
    return out.size() - at;
}

// A money or a rate as two_decimals writes it, as UTF-8 at the end of out; returns how many
// characters it is.
std::size_t append_two_decimals(std::string& out, double value)
{
    if (has_figure(value))
        return append_written_figure_utf8(out, value);
    const std::wstring_view words = cli_text(CliText::NotComputable);
    append_utf8(out, words);
    return words.size();
}

// The text-form cells of one row, each written into the line as it comes, padded to its column's
// width: a right-aligned cell gets its spaces in front once its width is known.
class RowLine final : public Cells {
public:
    RowLine(const std::vector<Column>& columns, const std::vector<std::size_t>& widths, const std::vector<bool>& right)
        : columns_(columns), widths_(widths), right_(right)
    {
    }

    void start(std::string& line)
    {
        line_ = &line;
        column_ = 0;
        shown_ = 0;
    }

    void flag(bool value) override
    {
        if (open()) close(append(value ? "1" : "0"));
    }
    void integer(std::int64_t value) override
    {
        if (!open()) return;
        char digits[24];
        close(append(std::string_view(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr)));
    }
    void money(double value) override { figure(value); }
    void percent(double value) override { figure(value); }
    void date(const CalcDate& date) override
    {
        if (open()) close(append_shown_date(*line_, date));
    }
    void text(std::wstring_view text) override
    {
        if (!open()) return;
        append_utf8(*line_, text);
        close(text.size());
    }
    bool looks_at_next() const override { return columns_[column_].shown != Shown::JsonOnly; }

private:
    // Whether the next cell is one of the text form's, then its place in the line after the
    // columns' gap; the column count moves on either way.
    bool open()
    {
        if (columns_[column_++].shown == Shown::JsonOnly) return false;
        if (shown_) line_->append(2, ' ');
        cell_start_ = line_->size();
        return true;
    }
    std::size_t append(std::string_view ascii)
    {
        *line_ += ascii;
        return ascii.size();
    }
    void figure(double value)
    {
        if (open()) close(append_two_decimals(*line_, value));
    }
    void close(std::size_t width)
    {
        const std::size_t pad = widths_[shown_] > width ? widths_[shown_] - width : 0;
        if (right_[shown_])
            line_->insert(cell_start_, pad, ' ');
        else
            line_->append(pad, ' ');
        ++shown_;
    }

    const std::vector<Column>& columns_;
    const std::vector<std::size_t>& widths_;
    const std::vector<bool>& right_;
    std::string* line_ = nullptr;
    std::size_t column_ = 0;
    std::size_t shown_ = 0;
    std::size_t cell_start_ = 0;
};

// How wide each shown column of a table is, from every row's cells. A figure is not written out
// for it: a figure with more digits is never the narrower text, so a money column is as wide as
// the text of its largest or its most negative value (or the words for no figure), and only those
// two are written, once the rows are all seen.
class ColumnWidths final : public Cells {
public:
    explicit ColumnWidths(const std::vector<Column>& columns) : columns_(columns) {}

    void start() { column_ = 0; shown_ = 0; }
    void widen_to(std::size_t width)
    {
        if (widths_.size() < shown_) {
            widths_.resize(shown_, 0);
            figures_.resize(shown_);
        }
        widths_[shown_ - 1] = std::max(widths_[shown_ - 1], width);
    }
    // The widths once every row was seen, no narrower than the header's labels.
    std::vector<std::size_t> widths(const std::vector<std::wstring>& header)
    {
        widths_.resize(header.size(), 0);
        figures_.resize(header.size());
        std::wstring buffer;
        for (std::size_t c = 0; c < header.size(); ++c) {
            widths_[c] = std::max(widths_[c], header[c].size());
            const FigureRange& range = figures_[c];
            if (range.none)
                widths_[c] = std::max(widths_[c], two_decimals(std::numeric_limits<double>::quiet_NaN(), buffer).size());
            if (range.any) {
                widths_[c] = std::max(widths_[c], two_decimals(range.lowest, buffer).size());
                widths_[c] = std::max(widths_[c], two_decimals(range.highest, buffer).size());
            }
        }
        return widths_;
    }

    void flag(bool) override
    {
        if (shown()) widen_to(1);
    }
    void integer(std::int64_t value) override
    {
        if (!shown()) return;
        char digits[24];
        widen_to(std::size_t(std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits));
    }
    void money(double value) override { figure(value); }
    void percent(double value) override { figure(value); }
    void date(const CalcDate& date) override
    {
        if (!shown()) return;
        if (date.day) {
            widen_to(dotted_date_length(date));
            return;
        }
        scratch_.clear();
        widen_to(append_shown_date(scratch_, date));
    }
    void text(std::wstring_view text) override
    {
        if (shown()) widen_to(text.size());
    }
    // The last column's width is never seen when its texts stand at its left: the spaces that
    // would pad it are left off the end of every line.
    bool looks_at_next() const override
    {
        const Column& next = columns_[column_];
        if (next.shown == Shown::JsonOnly) return false;
        return next.right_aligned || std::any_of(columns_.begin() + std::ptrdiff_t(column_) + 1, columns_.end(),
                                                 [](const Column& c) { return c.shown != Shown::JsonOnly; });
    }

private:
    struct FigureRange {
        bool any = false;
        bool none = false;  // a value with no figure
        double lowest = 0;
        double highest = 0;
    };

    bool shown()
    {
        if (columns_[column_++].shown == Shown::JsonOnly) return false;
        ++shown_;
        return true;
    }
    void figure(double value)
    {
        if (!shown()) return;
        widen_to(0);
        FigureRange& range = figures_[shown_ - 1];
        if (!has_figure(value)) {
            range.none = true;
        } else if (!range.any) {
            range = {true, range.none, value, value};
        } else {
            range.lowest = std::min(range.lowest, value);
            range.highest = std::max(range.highest, value);
        }
    }

    const std::vector<Column>& columns_;
    std::size_t column_ = 0;
    std::size_t shown_ = 0;
    std::vector<std::size_t> widths_;
    std::vector<FigureRange> figures_;
    std::string scratch_;
};

// The header line, then one line per row; the header aligns like its column's values. The rows
// are made twice, once to measure the columns and once to write them, and never kept.
void write_table(Lines& out, const std::wstring& indent, const Table& table)
{
    if (table.size == 0)
        return;
    std::vector<std::wstring> header;
    std::vector<bool> right;
    for (const Column& c : table.columns)
        if (c.shown != Shown::JsonOnly) {
            header.push_back(c.label);
            right.push_back(c.right_aligned);
        }
    ColumnWidths measured(table.columns);
    for (std::size_t i = 0; i < table.size; ++i) {
        measured.start();
        table.row(i, measured);
    }
    const std::vector<std::size_t> widths = measured.widths(header);
    std::wstring header_line = indent;
    for (std::size_t c = 0; c < header.size(); ++c)
        header_line += (c ? L"  " : L"") + padded(header[c], widths[c], right[c]);
    out.add(header_line);
    const std::string utf8_indent = to_utf8(indent);
    RowLine row(table.columns, widths, right);
    for (std::size_t i = 0; i < table.size; ++i) {
        std::string& line = out.start();
        line += utf8_indent;
        row.start(line);
        table.row(i, row);
        out.finish();
    }
}

void write_section(Lines& out, const std::wstring& indent, const Section& section)
{
    if (!section.title.empty())
        out.add(indent + section.title);
    std::vector<const Field*> rows;
    const auto flush = [&] {
        write_rows(out, indent, rows);
        rows.clear();
    };
    for (const Field& f : section.fields) {
        if (f.shown == Shown::JsonOnly)
            continue;
        if (is_scalar(f.value) && !f.label.empty()) {
            rows.push_back(&f);
            continue;
        }
        flush();
        if (is_scalar(f.value)) {
            out.add(indent + value_text(f.value));
        } else {
            if (!f.label.empty())
                out.add(indent + f.label);
            const std::wstring inner = f.label.empty() ? indent : indent + L"  ";
            if (const auto* table = std::get_if<Table>(&f.value))
                write_table(out, inner, *table);
            else
                write_section(out, inner, std::get<Section>(f.value));
        }
    }
    flush();
}

struct ScalarText {
    std::wstring operator()(std::monostate) const { return {}; }
    std::wstring operator()(bool b) const { return b ? L"1" : L"0"; }
    std::wstring operator()(std::int64_t n) const { return std::to_wstring(n); }
    std::wstring operator()(Money m) const { return figure(m.value); }
    std::wstring operator()(Percent p) const { return figure(p.value); }
    std::wstring operator()(const std::wstring& text) const { return text; }
    std::wstring operator()(const CalcDate& date) const { return shown_date(date); }
    std::wstring operator()(const Section&) const { return {}; }
    std::wstring operator()(const Table&) const { return {}; }

    static std::wstring figure(double value)
    {
        std::wstring buffer;
        return std::wstring(two_decimals(value, buffer));
    }
};

}  // namespace

// A terminal's reader is told in words what the panes show as a dash.
std::wstring_view two_decimals(double value, std::wstring& buffer)
{
    if (!has_figure(value))
        return cli_text(CliText::NotComputable);
    return written_figure_text(value, FigureKind::Money, buffer);
}

std::wstring value_text(const Value& value) { return std::visit(ScalarText{}, value); }

void write_plain_text(std::FILE* stream, const Section& report)
{
    Lines out(stream);
    write_section(out, L"", report);
}
