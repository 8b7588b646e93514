#include "cli/json_output.h"

#include "cli/date_input.h"
#include "platform/base/text_convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The text written so far, handed to the stream after every row of a table so that a long table
// is never held whole.
struct JsonOut {
    std::FILE* stream;
    std::string pending;

    void flush()
    {
        std::fwrite(pending.data(), 1, pending.size(), stream);
        pending.clear();
    }
};

void write_value(JsonOut& out, const Value& value);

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

void write_object(JsonOut& json, const Section& section)
{
    std::string& out = json.pending;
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
        write_value(json, field.value);
    }
    out += '}';
}

struct ValueWriter {
    JsonOut& json;
    std::string& out = json.pending;

    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t n) const { out += std::to_string(n); }
    void operator()(Money m) const { out += json_number(m.value); }
    void operator()(Percent p) const { out += json_number(p.value); }
    void operator()(const std::wstring& text) const { write_string(out, to_utf8(text)); }
    void operator()(const CalcDate& date) const { write_string(out, to_utf8(date_text(date))); }
    void operator()(const Section& section) const { write_object(json, section); }
    void operator()(const Table& table) const
    {
        out += '[';
        for (std::size_t i = 0; i < table.size; ++i) {
            if (i > 0)
                out += ", ";
            write_object(json, table.row(i));
            json.flush();
        }
        out += ']';
    }
};

void write_value(JsonOut& out, const Value& value) { std::visit(ValueWriter{out}, value); }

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

void write_json(std::FILE* stream, const Section& report)
{
    JsonOut out{stream, {}};
    write_object(out, report);
    out.pending += '\n';
    out.flush();
}
