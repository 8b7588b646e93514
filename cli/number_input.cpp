#include "cli/number_input.h"

#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"

#include <charconv>
#include <cmath>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; answers how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && is_digit(text[pos]))
        ++pos;
    return pos - start;
}

// The text without a leading plus, which from_chars does not take.
std::string_view without_plus(std::string_view text)
{
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

}  // namespace

std::optional<double> parse_real(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t digits = skip_digits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        digits += skip_digits(text, pos);
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (skip_digits(text, pos) == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    const std::string_view number = without_plus(text);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number beyond the range of a double (1e400, 1e-400) is refused too: nobody means it.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parse_integer(std::string_view text)
{
    const std::string_view number = without_plus(text);
    if (number.size() != text.size() && number.starts_with('-'))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

double read_real_argument(std::string_view what, std::string_view text)
{
    if (const auto value = parse_real(text))
        return *value;
    throw InputError(cli_text(CliText::BadNumber, {arg_text(what), arg_text(text)}));
}

std::int32_t read_integer_argument(std::string_view what, std::string_view text)
{
    if (const auto value = parse_integer(text))
        return *value;
    throw InputError(cli_text(CliText::BadInteger, {arg_text(what), arg_text(text)}));
}

std::optional<double> real_option(const ParsedArgs& args, std::string_view option)
{
    const std::string* text = args.value(option);
    return text ? std::optional(read_real_argument(option, *text)) : std::nullopt;
}

std::optional<std::int32_t> integer_option(const ParsedArgs& args, std::string_view option)
{
    const std::string* text = args.value(option);
    return text ? std::optional(read_integer_argument(option, *text)) : std::nullopt;
}
