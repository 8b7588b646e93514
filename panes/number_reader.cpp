#include "panes/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// The spaces that part the groups of a number: the space bar's, the no-break space, and the
// narrow no-break space a Russian locale writes.
bool is_group_space(wchar_t c) { return c == L' ' || c == L'\u00A0' || c == L'\u202F'; }
bool is_blank(wchar_t c) { return is_group_space(c) || c == L'\t'; }
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digits from `at` on into `plain`; how many there were.
std::size_t take_digits(std::wstring_view text, std::size_t& at, std::string& plain) {
    const std::size_t first = at;
    while (at < text.size() && is_digit(text[at])) plain += static_cast<char>(text[at++]);
    return at - first;
}

// The whole part: plain digits, or groups of three after a first group of one to three, each
// after one space (or, as English writes it, one comma). False for a grouping that is not one.
bool take_whole_part(std::wstring_view text, std::size_t& at, std::string& plain, bool commas) {
    const std::size_t first = take_digits(text, at, plain);
    if (first == 0) return true;
    const auto parts = [commas](wchar_t c) { return commas ? c == L',' : is_group_space(c); };
    std::size_t groups = 0;
    while (at + 1 < text.size() && parts(text[at]) && is_digit(text[at + 1])) {
        ++at;
        if (take_digits(text, at, plain) != 3) return false;
        ++groups;
    }
    return groups == 0 || first <= 3;
}

// The number in the C form from_chars reads, or none: the whole part grouped by spaces with a
// decimal comma or point, or grouped by commas with a decimal point.
std::optional<std::string> plain_form(std::wstring_view number, bool commas) {
    std::size_t at = 0;
    std::string plain;
    if (!take_whole_part(number, at, plain, commas)) return std::nullopt;
    std::size_t digits = plain.size();
    if (at < number.size() && (number[at] == L'.' || (!commas && number[at] == L','))) {
        ++at;
        plain += '.';
        digits += take_digits(number, at, plain);
    }
    if (digits == 0) return std::nullopt;
    if (at < number.size() && (number[at] == L'e' || number[at] == L'E')) {
        plain += 'e';
        ++at;
        if (at < number.size() && (number[at] == L'-' || number[at] == L'+')) plain += static_cast<char>(number[at++]);
        if (take_digits(number, at, plain) == 0) return std::nullopt;
    }
    if (at != number.size()) return std::nullopt;
    return plain;
}

}  // namespace

bool is_blank(std::wstring_view text) { return text.find_first_not_of(L" \t") == std::wstring_view::npos; }

std::optional<double> read_number_text(std::wstring_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    const std::wstring_view number = text.substr(begin, end - begin);

    std::size_t at = 0;
    bool negative = false;
    if (at < number.size() && (number[at] == L'-' || number[at] == L'+')) negative = number[at++] == L'-';
    const std::wstring_view unsigned_part = number.substr(at);
    // A comma is a decimal comma ("1234,5"); only with two of them or a point after them
    // ("1,180,000.00") do commas part groups of three.
    const std::size_t commas = static_cast<std::size_t>(std::count(unsigned_part.begin(), unsigned_part.end(), L','));
    const bool english = commas >= 2 || (commas == 1 && unsigned_part.find(L'.') != std::wstring_view::npos);
    const std::optional<std::string> plain = plain_form(unsigned_part, english);
    if (!plain) return std::nullopt;

    double value = 0;
    const auto [stop, error] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
    if (error != std::errc() || stop != plain->data() + plain->size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}
