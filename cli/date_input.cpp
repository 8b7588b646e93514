#include "cli/date_input.h"

#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"

#include <cstdio>
#include <vector>

namespace {

// How many digits a field of a date may have.
struct Digits {
    std::size_t least;
    std::size_t most;
};

// The numbers of `text` separated by `sep`, one for each entry of `digits` and each of as many
// digits as its entry allows; none when anything is left over.
std::optional<std::vector<int>> split_numbers(std::string_view text, char sep, const std::vector<Digits>& digits)
{
    std::vector<int> numbers;
    std::size_t pos = 0;
    for (std::size_t field = 0; field < digits.size(); ++field) {
        if (field > 0) {
            if (pos >= text.size() || text[pos] != sep)
                return std::nullopt;
            ++pos;
        }
        const std::size_t start = pos;
        int value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < digits[field].most)
            value = value * 10 + (text[pos++] - '0');
        if (pos - start < digits[field].least)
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
    if (auto dmy = split_numbers(text, '.', {{1, 2}, {1, 2}, {1, 4}})) {
        date = {static_cast<std::int16_t>((*dmy)[0]), static_cast<std::int16_t>((*dmy)[1]),
                static_cast<std::int16_t>((*dmy)[2])};
    } else if (auto ymd = split_numbers(text, '-', {{4, 4}, {1, 2}, {1, 2}})) {
        // The year of this form is whole: "24-9-9" is no date of the first century.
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

std::wstring date_text(const CalcDate& date) { return plain_dotted_date(date); }
