#include "cli/text_output.h"

#include "cli/cli_texts.h"
#include "cli/date_input.h"
#include "panes/figure_text.h"
#include "platform/base/text_convert.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// A terminal's reader is told in words what the panes show as a dash.
std::wstring two_decimals(double value)
{
    return has_figure(value) ? figure_text(value) : std::wstring(cli_text(CliText::NotComputable));
}

bool is_scalar(const Value& v) { return !std::holds_alternative<Section>(v) && !std::holds_alternative<Table>(v); }
// Numbers and dates line up at their right edge; texts at their left.
bool right_aligned(const Value& v) { return !std::holds_alternative<std::wstring>(v); }

std::wstring padded(const std::wstring& text, std::size_t width, bool right)
{
    const std::wstring pad(width > text.size() ? width - text.size() : 0, L' ');
    return right ? pad + text : text + pad;
}

// Writes the report line by line to its stream as UTF-8.
class Lines {
public:
    explicit Lines(std::FILE* stream) : stream_(stream) {}

    // A line without the spaces that padding left at its end.
    void add(std::wstring line)
    {
        line.erase(line.find_last_not_of(L' ') + 1);
        line += L'\n';
        const std::string utf8 = to_utf8(line);
        std::fwrite(utf8.data(), 1, utf8.size(), stream_);
    }

private:
    std::FILE* stream_;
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

// The texts of a table row's columns.
std::vector<std::wstring> column_texts(const Section& row)
{
    std::vector<std::wstring> texts;
    for (const Field& f : row.fields)
        if (f.shown != Shown::JsonOnly)
            texts.push_back(value_text(f.value));
    return texts;
}

void widen(std::vector<std::size_t>& widths, const std::vector<std::wstring>& texts)
{
    for (std::size_t c = 0; c < texts.size(); ++c)
        widths[c] = std::max(widths[c], texts[c].size());
}

// The header line, then one line per row; the header aligns like its column's values. The rows
// are made twice, once to measure the columns and once to write them, and never kept.
void write_table(Lines& out, const std::wstring& indent, const Table& table)
{
    if (table.size == 0)
        return;
    std::vector<std::wstring> header;
    std::vector<bool> right;
    for (const Field& f : table.row(0).fields)
        if (f.shown != Shown::JsonOnly) {
            header.push_back(f.label);
            right.push_back(right_aligned(f.value));
        }
    std::vector<std::size_t> widths(header.size(), 0);
    widen(widths, header);
    for (std::size_t i = 0; i < table.size; ++i)
        widen(widths, column_texts(table.row(i)));
    const auto write_line = [&](const std::vector<std::wstring>& texts) {
        std::wstring text = indent;
        for (std::size_t c = 0; c < texts.size(); ++c)
            text += (c ? L"  " : L"") + padded(texts[c], widths[c], right[c]);
        out.add(std::move(text));
    };
    write_line(header);
    for (std::size_t i = 0; i < table.size; ++i)
        write_line(column_texts(table.row(i)));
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
    std::wstring operator()(Money m) const { return two_decimals(m.value); }
    std::wstring operator()(Percent p) const { return two_decimals(p.value); }
    std::wstring operator()(const std::wstring& text) const { return text; }
    std::wstring operator()(const CalcDate& date) const { return date_text(date); }
    std::wstring operator()(const Section&) const { return {}; }
    std::wstring operator()(const Table&) const { return {}; }
};

}  // namespace

std::wstring value_text(const Value& value) { return std::visit(ScalarText{}, value); }

void write_plain_text(std::FILE* stream, const Section& report)
{
    Lines out(stream);
    write_section(out, L"", report);
}
