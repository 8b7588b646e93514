#include "reports/report_writers.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

namespace {

std::string escaped_html(const std::wstring& text) {
    std::string out;
    for (const char c : to_utf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string csv_field(const std::wstring& text) {
    const std::string utf8 = to_utf8(text);
    if (utf8.find_first_of(";\"\r\n") == std::string::npos)
        return utf8;
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The style travels inside the page, so the file is whole by itself. Fonts with Cyrillic first.
constexpr const char* kStyle =
    "body{font-family:'DejaVu Sans','Liberation Sans',Arial,sans-serif;font-size:10pt;margin:2em}"
    "h1{font-size:14pt;margin:0 0 .5em}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #888;padding:2px 6px;vertical-align:top}"
    "th{background:#e8e8e8;text-align:left}"
    "td.n{text-align:right}"
    "table.lines td{border:none;padding:1px 12px 1px 0}"
    "table.lines td.n{font-weight:bold}";

void add_lines(std::string& html, const std::vector<Report::Line>& lines) {
    html += "<table class=\"lines\">\n";
    for (const auto& [label, value] : lines)
        html += "<tr><td>" + escaped_html(label) + "</td><td class=\"n\">" + escaped_html(value) + "</td></tr>\n";
    html += "</table>\n";
}

} // namespace

std::string report_html(const Report& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += current_language() == 1 ? "ru" : "en";
    html += "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped_html(report.title) + "</title>\n<style>" + kStyle +
            "</style>\n</head>\n<body>\n<h1>" + escaped_html(report.title) + "</h1>\n";
    add_lines(html, report.heading);
    html += "<table class=\"periods\" width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\">\n<thead><tr>";
    for (const Report::Column& column : report.columns) {
        html += "<th";
        if (column.width_percent)
            html += " width=\"" + std::to_string(column.width_percent) + "%\"";
        html += ">" + escaped_html(column.title) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : report.rows) {
        html += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Report::Column* column = i < report.columns.size() ? &report.columns[i] : nullptr;
            html += "<td";
            if (column && column->figure)
                html += " class=\"n\" align=\"right\"";
            if (column && column->keep_whole)
                html += " nowrap";
            html += ">" + escaped_html(row[i]) + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    add_lines(html, report.totals);
    html += "<p><b>" + escaped_html(report.settings_title) + "</b></p>\n<p>";
    for (std::size_t i = 0; i < report.settings.size(); ++i)
        html += (i ? "<br>\n" : "") + escaped_html(report.settings[i]);
    html += "</p>\n</body>\n</html>\n";
    return html;
}

std::string report_csv(const Report& report) {
    std::string csv = "\xEF\xBB\xBF";
    const auto add_row = [&csv](const std::vector<std::wstring>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            csv += (i ? ";" : "") + csv_field(cells[i]);
        csv += "\r\n";
    };
    std::vector<std::wstring> header;
    for (const Report::Column& column : report.columns)
        header.push_back(column.title);
    add_row(header);
    for (const auto& row : report.rows)
        add_row(row);
    return csv;
}
