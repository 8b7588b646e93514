// What a command prints, built once and written either as aligned text or as one JSON object.
// A table's rows are made one at a time while they are written, so that what is printed for many
// records never lies in memory whole.
// A field carries its JSON key and its label in the running language; each form leaves out the
// fields meant only for the other one.
#pragma once

#include "calendar/calc_date.h"

#include <cstdint>
#include <functional>
#include <string>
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

// A JSON array of objects; in the text, one column per field of the rows. Every row has the
// same fields.
struct Table {
    std::size_t size = 0;
    std::function<Section(std::size_t index)> row;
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
