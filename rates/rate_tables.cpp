#include "rates/rate_tables.h"

#include "settings/law_setting.h"
#include "calendar/text_lines.h"
#include "platform/base/base_api.h"
#include "settings/data_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Each read takes at most this many characters of a line; the rest of a longer line is read as
// the next line.
constexpr std::size_t kPieceChars = 299;

// A rate as a number: "nan", "inf" or a value beyond the largest double is no rate, since a
// calculation holding one could never be saved and opened again.
std::optional<double> finite_number(const char* text) {
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (stop == text || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A values line: a number is taken at each comma and at the line feed; text after the last one is
// not a value. Text that is not a finite number is 0.0. The line ends at a NUL, as a C string does.
void split_values(const std::string& line, std::vector<double>& values) {
    std::string text;
    for (const char c : line) {
        if (c == '\0')
            break;
        if (c == ',' || c == '\n') {
            values.push_back(finite_number(text.c_str()).value_or(0.0));
            text.clear();
        } else {
            text.push_back(c);
        }
    }
}

// "D.M.YYYY" at the start of text, then the rest; none when the date names no day of the calendar.
std::optional<CalcDate> leading_date(const char*& text) {
    int day = 0, month = 0, year = 0, used = 0;
    if (std::sscanf(text, " %d.%d.%d%n", &day, &month, &year, &used) != 3)
        return std::nullopt;
    const CalcDate date{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
    if (day != date.day || month != date.month || year != date.year || !is_valid_date(date))
        return std::nullopt;
    text += used;
    return date;
}

// A key-rate line, "D.M.YYYY percent" with a finite percent; any other line of the section is a
// remark.
void add_key_rate(const std::string& line, std::vector<DatedRate>& rates) {
    const char* text = line.c_str();
    const auto from = leading_date(text);
    if (!from)
        return;
    if (const auto percent = finite_number(text))
        rates.push_back({*from, *percent});
}

// A moratorium line, "D.M.YYYY D.M.YYYY"; the first such line counts.
void set_moratorium(const std::string& line, std::optional<DateSpan>& moratorium) {
    const char* text = line.c_str();
    const auto first = leading_date(text);
    const auto last = first ? leading_date(text) : std::nullopt;
    if (!moratorium && last && compare_dates(*first, *last) <= 0)
        moratorium = DateSpan{*first, *last};
}

enum class Section { Other, KeyRate, Moratorium, KeyRateConfirmed };

} // namespace

void RateTables::load_rates() { read_rates_file(rates_file_path(russian_law_selected())); }

void RateTables::read_rates_file(const std::wstring& path) {
    refinancing_rates.clear();
    vat_rates.clear();
    key_rates.clear();
    moratorium.reset();
    key_rate_confirmed.reset();
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        refinancing_rates = {12.0};
        vat_rates = {18.0};
        return;
    }
    TextLines lines(file);
    std::string line;
    std::string values;
    Section section = Section::Other;
    // A line that meets the end of the file (no line feed after it) ends the reading unread.
    while (lines.read_piece(kPieceChars, line) && !lines.hit_end()) {
        std::vector<double>* list = line.starts_with("[cbr]")   ? &refinancing_rates
                                    : line.starts_with("[nds]") ? &vat_rates
                                                                : nullptr;
        if (line.starts_with("["))
            section = line.starts_with("[key_rate]")     ? Section::KeyRate
                      : line.starts_with("[moratorium]") ? Section::Moratorium
                      : line.starts_with("[key_rate_confirmed]") ? Section::KeyRateConfirmed
                                                         : Section::Other;
        else if (section == Section::KeyRate)
            add_key_rate(line, key_rates);
        else if (section == Section::Moratorium)
            set_moratorium(line, moratorium);
        else if (section == Section::KeyRateConfirmed && !key_rate_confirmed) {
            const char* text = line.c_str();
            key_rate_confirmed = leading_date(text);
        }
        // A header with no line after it adds nothing.
        if (list && lines.read_piece(kPieceChars, values))
            split_values(values, *list);
    }
    // A later line for the same date replaces the earlier one.
    std::stable_sort(key_rates.begin(), key_rates.end(),
                     [](const DatedRate& a, const DatedRate& b) { return compare_dates(a.from, b.from) < 0; });
    const auto same_date = [](const DatedRate& a, const DatedRate& b) { return compare_dates(a.from, b.from) == 0; };
    std::vector<DatedRate> distinct;
    for (const DatedRate& rate : key_rates) {
        if (!distinct.empty() && same_date(distinct.back(), rate))
            distinct.back() = rate;
        else
            distinct.push_back(rate);
    }
    key_rates = std::move(distinct);
}

std::wstring rates_file_path(bool russian_law) {
    return data_file_path(russian_law ? L"rate_ru.txt" : L"rate.txt");
}
