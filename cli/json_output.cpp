#include "cli/json_output.h"

#include "cli/date_input.h"
#include "platform/base/text_convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

void write_value(std::string& out, const Value& value);

void write_string(std::string& out, const std::string& utf8)
{
    out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else {
            out += c;
        }
    }
    out += '"';
}

void write_object(std::string& out, const Section& section)
{
    out += '{';
    bool first = true;
    for (const Field& field : section.fields) {
        if (field.shown == Shown::TextOnly)
            continue;
        if (!first)
            out += ", ";
        first = false;
        write_string(out, field.key);
        out += ": ";
        write_value(out, field.value);
    }
    out += '}';
}

struct ValueWriter {
    std::string& out;

    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t n) const { out += std::to_string(n); }
    void operator()(Money m) const { out += json_number(m.value); }
    void operator()(Percent p) const { out += json_number(p.value); }
    void operator()(const std::wstring& text) const { write_string(out, to_utf8(text)); }
    void operator()(const CalcDate& date) const { write_string(out, to_utf8(date_text(date))); }
    void operator()(const Section& section) const { write_object(out, section); }
    void operator()(const Table& table) const
    {
        out += '[';
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            if (i > 0)
                out += ", ";
            write_object(out, table.rows[i]);
        }
        out += ']';
    }
};

void write_value(std::string& out, const Value& value) { std::visit(ValueWriter{out}, value); }

}  // namespace

std::string json_number(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buf[64];
    // Whole numbers below 2^53 are exact as integers; the shortest form would write 200000 as
    // 2e+05. Everything else is the shortest text that reads back as the same double.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("null");
}

std::string json_text(const Section& report)
{
    std::string out;
    write_object(out, report);
    return out;
}
