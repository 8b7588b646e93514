/*
 * Cuts blanks, whole numbers and dates out of text without throwing: what does not fit gives none.
 * calendar_date splits at the separators and leaves each part to whole_number.
 */
#include "penalty/penalty_text.h"

#include <charconv>
#include <cstdint>

namespace penalty_text {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text, so 12a gives none, as do an empty text and one
    // too large for int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<CalcDate> calendar_date(std::string_view text, char separator, bool year_first) {
    const std::size_t first = text.find(separator);
    const std::size_t second = first == std::string_view::npos ? first : text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto front = whole_number(text.substr(0, first));
    const auto month = whole_number(text.substr(first + 1, second - first - 1));
    // Takes all that follows the second separator, so a third one, as in 1.2.2024.5, makes
    // whole_number fail.
    const auto back = whole_number(text.substr(second + 1));
    const auto day = year_first ? back : front;
    const auto year = year_first ? front : back;
    if (!day || !month || !year || *year < 1 || *year > 9999)
        return std::nullopt;
    const CalcDate date{static_cast<std::int16_t>(*day), static_cast<std::int16_t>(*month), static_cast<std::int16_t>(*year)};
    if (!is_valid_date(date))
        return std::nullopt;
    return date;
}

}  // namespace penalty_text
