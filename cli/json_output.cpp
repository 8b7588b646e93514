#include "cli/json_output.h"

#include "cli/date_input.h"
#include "platform/base/text_convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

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
    // The text is handed on in blocks, not a write for every row.
    void flush_when_full()
    {
        if (pending.size() >= 64 * 1024) flush();
    }
};

void write_value(JsonOut& out, const Value& value);

// A quotation mark, a backslash or a control character as JSON escapes it.
void escape(std::string& out, char c)
{
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (c == '\n') {
        out += "\\n";
    } else if (c == '\t') {
        out += "\\t";
    } else {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(c));
        out += esc;
    }
}

void write_string(std::string& out, std::string_view utf8)
{
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto u = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && u >= 0x20)
            continue;
        // What needs no escape goes on in one piece.
        out.append(utf8.substr(plain, i - plain));
        plain = i + 1;
        escape(out, c);
    }
    out.append(utf8.substr(plain));
    out += '"';
}

// The same from wide text, turned into UTF-8 as it is escaped.
void write_string(std::string& out, std::wstring_view text)
{
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'"' && c != L'\\' && (c >= 0x20 || c < 0))
            continue;
        append_utf8(out, text.substr(plain, i - plain));
        plain = i + 1;
        escape(out, static_cast<char>(c));
    }
    append_utf8(out, text.substr(plain));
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
    void operator()(Money m) const { append_json_number(out, m.value); }
    void operator()(Percent p) const { append_json_number(out, p.value); }
    void operator()(const std::wstring& text) const { write_string(out, to_utf8(text)); }
    void operator()(const CalcDate& date) const { write_string(out, to_utf8(date_text(date))); }
    void operator()(const Section& section) const { write_object(json, section); }
    void operator()(const Table& table) const;
};

// One row of a table as a JSON object, written as its cells come.
class RowObject final : public Cells {
public:
    RowObject(const std::vector<Column>& columns, std::string& out) : columns_(columns), out_(out)
    {
        // Each key is written out once, not again for every row.
        for (const Column& column : columns) {
            std::string& key = keys_.emplace_back();
            write_string(key, column.key);
            key += ": ";
        }
    }

    void start()
    {
        column_ = 0;
        first_ = true;
        out_ += '{';
    }
    void end() { out_ += '}'; }

    void flag(bool value) override
    {
        if (key()) out_ += value ? "true" : "false";
    }
    void integer(std::int64_t value) override
    {
        if (!key()) return;
        char digits[24];
        out_.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
    }
    void money(double value) override
    {
        if (key()) append_json_number(out_, value);
    }
    void percent(double value) override { money(value); }
    // Digits, dots and a sign need no escape.
    void date(const CalcDate& date) override
    {
        if (!key()) return;
        out_ += '"';
        append_plain_dotted_date(out_, date);
        out_ += '"';
    }
    void text(std::wstring_view text) override
    {
        if (key()) write_string(out_, text);
    }
    bool looks_at_next() const override { return columns_[column_].shown != Shown::TextOnly; }

private:
    // Writes the next cell's key when JSON shows it; the column count moves on either way.
    bool key()
    {
        const std::size_t column = column_++;
        if (columns_[column].shown == Shown::TextOnly) return false;
        if (!first_) out_ += ", ";
        first_ = false;
        out_ += keys_[column];
        return true;
    }

    const std::vector<Column>& columns_;
    std::string& out_;
    std::size_t column_ = 0;
    bool first_ = true;
    std::vector<std::string> keys_;
};

void ValueWriter::operator()(const Table& table) const
{
    out += '[';
    RowObject row(table.columns, out);
    for (std::size_t i = 0; i < table.size; ++i) {
        if (i > 0)
            out += ", ";
        row.start();
        table.row(i, row);
        row.end();
        json.flush_when_full();
    }
    out += ']';
}

void write_value(JsonOut& out, const Value& value) { std::visit(ValueWriter{out}, value); }

}  // namespace

std::string json_number(double value)
{
    std::string text;
    append_json_number(text, value);
    return text;
}

void append_json_number(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    // Whole numbers below 2^53 are exact as integers; the shortest form would write 200000 as
    // 2e+05. Everything else is the shortest text that reads back as the same double.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        if (value == 0 && std::signbit(value)) {
            out += "-0";
            return;
        }
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value)).ptr);
        return;
    }
    // Money and rates are mostly whole hundredths, written from those without to_chars's search
    // for the shortest digits: below 2^40 doubles lie closer together than a hundredth, so no
    // decimal with fewer digits reads back as the value, and its two decimals (one when the
    // second is a zero) are the shortest text.
    if (std::fabs(value) < 0x1p40) {
        const double hundredths = std::nearbyint(value * 100);
        if (hundredths / 100 == value) {
            const auto whole = static_cast<std::int64_t>(std::fabs(hundredths));
            char* at = buf;
            if (value < 0) *at++ = '-';
            at = std::to_chars(at, buf + sizeof buf, whole / 100).ptr;
            *at++ = '.';
            *at++ = static_cast<char>('0' + whole % 100 / 10);
            if (whole % 10 != 0) *at++ = static_cast<char>('0' + whole % 10);
            out.append(buf, at);
            return;
        }
    }
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc())
        out.append(buf, end);
    else
        out += "null";
}

void write_json(std::FILE* stream, const Section& report)
{
    JsonOut out{stream, {}};
    write_object(out, report);
    out.pending += '\n';
    out.flush();
}
