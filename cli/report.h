// What a command prints, built once and written either as aligned text or as one JSON object.
// A table's rows are made one at a time while they are written, so that what is printed for many
// records never lies in memory whole; a row hands its cells straight to the writer, so that a
// table of 100,000 rows costs no object per cell.
// A field carries its JSON key and its label in the running language; each form leaves out the
// fields meant only for the other one.
#pragma once

#include "calendar/calc_date.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// An amount of money: two decimals in the text; a value that is not a number (a period whose
// interest cannot be computed) is "not computable" in the text and null in JSON.
struct Money {
    double value;
};
// A rate in percent: two decimals in the text.
struct Percent {
    double value;
};

enum class Shown { Both, TextOnly, JsonOnly };

struct Field;

// A JSON object; in the text, a title line and then one aligned row of label and value per field.
struct Section {
    std::wstring title;  // the text form only
    std::vector<Field> fields;

    Section& add(std::string key, std::wstring label, auto value, Shown shown = Shown::Both);
};

// One column of a table: its JSON key, its label in the text, the forms that show it, and
// whether its cells line up at their right edge (numbers, dates) or their left (texts).
struct Column {
    std::string key;
    std::wstring label;
    Shown shown = Shown::Both;
    bool right_aligned = true;
};

// What a table's row hands its cells to, one call for each column in the columns' order. A
// money or rate that is not a number is "not computable" in the text and null in JSON.
class Cells {
public:
    virtual void flag(bool value) = 0;
    virtual void integer(std::int64_t value) = 0;
    virtual void money(double value) = 0;
    virtual void percent(double value) = 0;
    virtual void date(const CalcDate& date) = 0;
    virtual void text(std::wstring_view text) = 0;
    // Whether the next cell's value is looked at: where it is not, a row may hand an empty text
    // in place of one that costs work to compose.
    virtual bool looks_at_next() const = 0;

protected:
    ~Cells() = default;
};

// A JSON array of objects, one key for each column; in the text, a header line of the labels
// and one aligned line for each row.
struct Table {
    std::vector<Column> columns;
    std::size_t size = 0;
    std::function<void(std::size_t index, Cells& cells)> row;
};

// null (std::monostate), a flag, a count, money, a rate, a text, a date, an object, a list.
using Value = std::variant<std::monostate, bool, std::int64_t, Money, Percent, std::wstring, CalcDate, Section, Table>;

struct Field {
    std::string key;
    std::wstring label;  // an empty label makes the value a line of its own in the text
    Value value;
    Shown shown = Shown::Both;
};

Section& Section::add(std::string key, std::wstring label, auto value, Shown shown)
{
    if constexpr (std::is_integral_v<decltype(value)> && !std::is_same_v<decltype(value), bool>)
        fields.push_back({std::move(key), std::move(label), Value(static_cast<std::int64_t>(value)), shown});
    else
        fields.push_back({std::move(key), std::move(label), Value(std::move(value)), shown});
    return *this;
}
