/*
 * Converts between decimal text and whole numbers scaled by a power of ten. Amounts and percents
 * share one reader and one writer and differ in the number of decimals, 2 or 4, and in whether
 * trailing zeros are dropped. mul_div_round brings the wide products of a calculation back to such
 * a number.
 */
#include "penalty/kopecks.h"

#include <cmath>
#include <cstdlib>

namespace {

// A decimal number with at most `decimals` digits after its comma or point, scaled by 10^decimals.
std::optional<std::int64_t> read_scaled(std::string_view text, int decimals) {
    std::string digits;
    bool negative = false;
    bool seen_digit = false;
    int after_point = -1;  // -1: no point yet
    std::size_t i = 0;
    const auto skip_spaces = [&] {
        while (i < text.size()) {
            if (text[i] == ' ' || text[i] == '\t')
                ++i;
            else if (text.substr(i, 2) == "\xC2\xA0")  // a no-break space
                i += 2;
            else if (text.substr(i, 3) == "\xE2\x80\xAF")  // a narrow no-break space
                i += 3;
            else
                break;
        }
    };
    skip_spaces();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Counts the digits after the point: with 2 decimals, the last digit of "1.005" is the
            // third and the text is refused, not rounded.
            if (after_point >= 0 && ++after_point > decimals)
                return std::nullopt;
            digits.push_back(c);
            seen_digit = true;
        } else if ((c == ',' || c == '.') && after_point < 0 && seen_digit) {
            after_point = 0;
        } else {
            const std::size_t before = i;
            skip_spaces();
            // Spaces group the digits of the whole part; trailing ones end the number.
            if (i == before)
                return std::nullopt;
            if (i < text.size() && after_point < 0 && text[i] >= '0' && text[i] <= '9') {
                // Steps back because the loop's own increment follows; without this the first
                // digit after the space would be lost.
                --i;
                continue;
            }
            if (i < text.size())
                return std::nullopt;
            break;
        }
    }
    // The limit of 15 counts leading zeros and decimals too.
    if (!seen_digit || digits.size() > 15)
        return std::nullopt;
    std::int64_t value = std::strtoll(digits.c_str(), nullptr, 10);
    // Makes up for decimals not typed: "0,5" as an amount gives the digits 05 and one decimal, so
    // 5 is multiplied by 10 once and becomes 50 kopecks.
    for (int d = std::max(after_point, 0); d < decimals; ++d)
        value *= 10;
    return negative ? -value : value;
}

std::string scaled_text(std::int64_t value, int decimals, bool trim) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int64 value has no positive counterpart in the
    // signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t unit = 1;
    for (int d = 0; d < decimals; ++d)
        unit *= 10;
    std::string fraction = std::to_string(magnitude % unit);
    // Restores the zeros that to_string leaves out: -5 kopecks has the fraction "5", which becomes
    // "05" and then "-0.05".
    fraction.insert(0, decimals - fraction.size(), '0');
    if (trim)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / unit);
    return fraction.empty() ? text : text + "." + fraction;
}

} // namespace

std::optional<Kopecks> read_kopecks(std::string_view text) { return read_scaled(text, 2); }
std::optional<PercentE4> read_percent(std::string_view text) { return read_scaled(text, 4); }

std::string kopecks_text(Kopecks amount) { return scaled_text(amount, 2, false); }
std::string percent_text(PercentE4 percent) { return scaled_text(percent, 4, true); }

// Rounding, not truncation, keeps a product that falls just under a whole number from losing one
// unit.
PercentE4 percent_from_double(double percent) { return std::llround(percent * 10000.0); }

std::int64_t mul_div_round(__int128 numerator, __int128 denominator) {
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adding half the denominator to the magnitude turns the truncating division into rounding: 5
    // / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3.
    const __int128 rounded = (magnitude + denominator / 2) / denominator;
    return static_cast<std::int64_t>(negative ? -rounded : rounded);
}
