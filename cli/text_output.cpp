#include "cli/text_output.h"

#include "cli/cli_texts.h"
#include "cli/date_input.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

std::wstring two_decimals(double value)
{
    if (!std::isfinite(value))
        return std::wstring(cli_text(CliText::NotComputable));
    wchar_t buf[400];  // "%.2f" of the largest double has 309 digits
    std::swprintf(buf, sizeof buf / sizeof buf[0], L"%.2f", value);
    return buf;
}

bool is_scalar(const Value& v) { return !std::holds_alternative<Section>(v) && !std::holds_alternative<Table>(v); }
// Numbers and dates line up at their right edge; texts at their left.
bool right_aligned(const Value& v) { return !std::holds_alternative<std::wstring>(v); }

std::wstring padded(const std::wstring& text, std::size_t width, bool right)
{
    const std::wstring pad(width > text.size() ? width - text.size() : 0, L' ');
    return right ? pad + text : text + pad;
}

// A line without the spaces that padding left at its end.
void add_line(std::wstring& out, std::wstring line)
{
    line.erase(line.find_last_not_of(L' ') + 1);
    out += line;
    out += L'\n';
}

// Rows of label and value, the labels in one column and the values right-aligned in the next.
void write_rows(std::wstring& out, const std::wstring& indent, const std::vector<const Field*>& rows)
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
        add_line(out, indent + padded(rows[i]->label, label_width, false) + L"  " + padded(values[i], value_width, true));
}

void write_table(std::wstring& out, const std::wstring& indent, const Table& table)
{
    if (table.rows.empty())
        return;
    std::vector<const Field*> columns;
    for (const Field& f : table.rows.front().fields)
        if (f.shown != Shown::JsonOnly)
            columns.push_back(&f);
    // The header line, then one line per row; the header aligns like its column's values.
    std::vector<std::vector<std::wstring>> lines(1);
    for (const Field* c : columns)
        lines[0].push_back(c->label);
    for (const Section& row : table.rows) {
        std::vector<std::wstring>& line = lines.emplace_back();
        for (const Field& f : row.fields)
            if (f.shown != Shown::JsonOnly)
                line.push_back(value_text(f.value));
    }
    std::vector<std::size_t> widths(columns.size(), 0);
    for (const auto& line : lines)
        for (std::size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size());
    for (const auto& line : lines) {
        std::wstring text = indent;
        for (std::size_t c = 0; c < line.size(); ++c)
            text += (c ? L"  " : L"") + padded(line[c], widths[c], right_aligned(columns[c]->value));
        add_line(out, text);
    }
}

void write_section(std::wstring& out, const std::wstring& indent, const Section& section)
{
    if (!section.title.empty())
        add_line(out, indent + section.title);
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
            add_line(out, indent + value_text(f.value));
        } else {
            if (!f.label.empty())
                add_line(out, indent + f.label);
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

std::wstring plain_text(const Section& report)
{
    std::wstring out;
    write_section(out, L"", report);
    return out;
}
