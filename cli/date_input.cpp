#include "cli/date_input.h"

#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"

#include <cstdio>
#include <vector>

namespace {

// The numbers of `text` separated by `sep`, each of 1 to max_digits[i] digits, exactly as many
// as max_digits has entries.
std::optional<std::vector<int>> split_numbers(std::string_view text, char sep, std::vector<std::size_t> max_digits)
{
    std::vector<int> numbers;
    std::size_t pos = 0;
    for (std::size_t field = 0; field < max_digits.size(); ++field) {
        if (field > 0) {
            if (pos >= text.size() || text[pos] != sep)
                return std::nullopt;
            ++pos;
        }
        const std::size_t start = pos;
        int value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < max_digits[field])
            value = value * 10 + (text[pos++] - '0');
        if (pos == start)
            return std::nullopt;
        numbers.push_back(value);
    }
    if (pos != text.size())
        return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<CalcDate> parse_date(std::string_view text)
{
    CalcDate date;
    if (auto dmy = split_numbers(text, '.', {2, 2, 4})) {
        date = {static_cast<std::int16_t>((*dmy)[0]), static_cast<std::int16_t>((*dmy)[1]),
                static_cast<std::int16_t>((*dmy)[2])};
    } else if (auto ymd = split_numbers(text, '-', {4, 2, 2}); ymd && text.size() > 4 && text[4] == '-') {
        date = {static_cast<std::int16_t>((*ymd)[2]), static_cast<std::int16_t>((*ymd)[1]),
                static_cast<std::int16_t>((*ymd)[0])};
    } else {
        return std::nullopt;
    }
    if (!is_valid_date(date))
        return std::nullopt;
    return date;
}

CalcDate read_date_argument(std::string_view what, std::string_view text)
{
    if (const auto date = parse_date(text))
        return *date;
    throw InputError(cli_text(CliText::BadDate, {arg_text(what), arg_text(text)}));
}

std::wstring date_text(const CalcDate& date)
{
    wchar_t buf[32];
    std::swprintf(buf, sizeof buf / sizeof buf[0], L"%d.%d.%d", date.day, date.month, date.year);
    return buf;
}
