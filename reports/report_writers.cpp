#include "reports/report_writers.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

#include <charconv>
#include <iterator>

namespace {

std::string escaped_html(const std::wstring& text) {
    std::string out;
    for (const char c : to_utf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
    return out;
}

// The style travels inside the page, so the file is whole by itself. Fonts with Cyrillic first.
// Printed, the page lies across (the table is wide), the header row repeats on every page, a row
// is never split, and the totals stay together with the settings and the signature.
constexpr const char* kStyle =
    "@page{size:A4 landscape;margin:15mm 12mm}"
    "body{font-family:'DejaVu Sans','Liberation Sans',Arial,sans-serif;font-size:10pt;margin:2em}"
    "@media print{body{margin:0}}"
    "h1{font-size:13pt;margin:0 0 .5em}"
    "table{border-collapse:collapse;margin:1em 0}"
    "table.periods{font-size:9pt}"
    "thead{display:table-header-group}"
    "tr{page-break-inside:avoid;break-inside:avoid}"
    "th,td{border:1px solid #888;padding:2px 4px;vertical-align:top}"
    "th{background:#e8e8e8;text-align:left}"
    "td.n{text-align:right}"
    "td.w{white-space:nowrap}"
    "tr.total td{font-weight:bold}"
    "table.lines td{border:none;padding:1px 12px 1px 0}"
    "table.lines td.n{font-weight:bold;text-align:left}"
    "div.end{page-break-inside:avoid;break-inside:avoid}";

void add_lines(std::string& html, const std::vector<Report::Line>& lines) {
    if (lines.empty())
        return;
    html += "<table class=\"lines\">\n";
    for (const auto& [label, value] : lines)
        html += "<tr><td>" + escaped_html(label) + "</td><td class=\"n\">" + escaped_html(value) + "</td></tr>\n";
    html += "</table>\n";
}

void add_row(std::string& html, const Report& report, const std::vector<ReportCell>& row, const char* row_class) {
    html += row_class ? std::string("<tr class=\"") + row_class + "\">" : std::string("<tr>");
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Report::Column* column = i < report.columns.size() ? &report.columns[i] : nullptr;
        std::string classes;
        if (column && column->figure)
            classes += "n";
        if (column && column->keep_whole)
            classes += classes.empty() ? "w" : " w";
        html += classes.empty() ? "<td>" : "<td class=\"" + classes + "\">";
        html += escaped_html(row[i].text) + "</td>";
    }
    html += "</tr>\n";
}

std::string csv_field(const std::wstring& text, char separator) {
    const std::string utf8 = to_utf8(text);
    if (utf8.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return utf8;
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// A figure as a spreadsheet reads a number: its digits, no grouping, the language's decimal sign.
std::string csv_number(double value, int decimals, char decimal_sign) {
    char text[400];
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
    std::string number(text, end.ptr);
    for (char& c : number)
        if (c == '.')
            c = decimal_sign;
    return number;
}

} // namespace

std::string report_html(const Report& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += current_language() == 1 ? "ru" : "en";
    html += "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped_html(report.title) + "</title>\n<style>" + kStyle +
            "</style>\n</head>\n<body>\n";
    add_lines(html, report.parties);
    html += "<h1>" + escaped_html(report.title) + "</h1>\n";
    add_lines(html, report.heading);
    html += "<table class=\"periods\" width=\"100%\">\n<thead><tr>";
    for (const Report::Column& column : report.columns)
        html += "<th>" + escaped_html(column.title) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : report.rows)
        add_row(html, report, row, nullptr);
    if (!report.totals_row.empty())
        add_row(html, report, report.totals_row, "total");
    html += "</tbody>\n</table>\n<div class=\"end\">\n";
    add_lines(html, report.totals);
    html += "<p><b>" + escaped_html(report.settings_title) + "</b></p>\n<p>";
    for (std::size_t i = 0; i < report.settings.size(); ++i)
        html += (i ? "<br>\n" : "") + escaped_html(report.settings[i]);
    html += "</p>\n";
    for (const std::wstring& line : report.closing)
        html += "<p>" + escaped_html(line) + "</p>\n";
    html += "</div>\n</body>\n</html>\n";
    return html;
}

std::string report_csv(const Report& report) {
    const bool russian = current_language() == 1;
    const char separator = russian ? ';' : ',';
    const char decimal_sign = russian ? ',' : '.';
    std::string csv = "\xEF\xBB\xBF";
    const auto add = [&](const auto& cells, auto field_of) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                csv += separator;
            csv += field_of(cells[i]);
        }
        csv += "\r\n";
    };
    const auto cell_field = [&](const ReportCell& cell) {
        return cell.number ? csv_number(*cell.number, cell.decimals, decimal_sign) : csv_field(cell.text, separator);
    };
    add(report.columns, [&](const Report::Column& column) { return csv_field(column.title, separator); });
    for (const auto& row : report.rows)
        add(row, cell_field);
    if (!report.totals_row.empty())
        add(report.totals_row, cell_field);
    return csv;
}
