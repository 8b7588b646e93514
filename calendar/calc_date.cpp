#include "calendar/calc_date.h"

#include "platform/base/base_api.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Division and remainder rounded towards minus infinity, so that negative years and months
// outside 1 to 12 (which only damaged files can bring) still land on a definite day.
constexpr long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr long long floor_mod(long long a, long long b) { return a - floor_div(a, b) * b; }

// Days from 1 March of year 0 of the Gregorian calendar to the given day. Counting from March
// puts the leap day at the end of the counting year, so the days before a month follow from one
// formula and the 400-year cycle of 146097 days does the rest. A month outside 1 to 12 is
// carried into the year (month 13 is January of the next year) and the day is added as it
// stands, so every combination of fields gives a number.
long long day_number(long long year, long long month, long long day) {
    if (month < 1 || month > 12) {
        year += floor_div(month - 1, 12);
        month = floor_mod(month - 1, 12) + 1;
    }
    if (month <= 2)
        --year;
    const long long era = floor_div(year, 400);
    const long long year_of_era = year - era * 400;
    const long long days_before_month = (153 * ((month + 9) % 12) + 2) / 5;
    return era * 146097 + year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + days_before_month + day - 1;
}

} // namespace

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && is_leap_year(year))
        return 29;
    return kMonthLengths[month - 1];
}

int compare_dates(const CalcDate& a, const CalcDate& b) {
    if (a.year != b.year)
        return a.year - b.year;
    if (a.month != b.month)
        return a.month - b.month;
    return a.day - b.day;
}

long day_difference(const CalcDate& a, const CalcDate& b) {
    return static_cast<long>(day_number(b.year, b.month, b.day) - day_number(a.year, a.month, a.day));
}

CalcDate previous_day(const CalcDate& d) {
    if (d.day != 1)
        return {static_cast<std::int16_t>(d.day - 1), d.month, d.year};
    if (d.month == 1)
        return {31, 12, static_cast<std::int16_t>(d.year - 1)};
    const int month = d.month - 1;
    return {static_cast<std::int16_t>(days_in_month(d.year, month)), static_cast<std::int16_t>(month), d.year};
}

CalcDate next_day(const CalcDate& d) {
    if (d.day < days_in_month(d.year, d.month))
        return {static_cast<std::int16_t>(d.day + 1), d.month, d.year};
    if (d.month == 12)
        return {1, 1, static_cast<std::int16_t>(d.year + 1)};
    return {1, static_cast<std::int16_t>(d.month + 1), d.year};
}

int day_of_week(const CalcDate& d) {
    // Day number 0 (1 March of year 0) was a Wednesday.
    return static_cast<int>(floor_mod(day_number(d.year, d.month, d.day) + 3, 7));
}

CalcDate today() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    return from_system_time(now);
}

CalcDate local_today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return from_system_time(now);
}

SYSTEMTIME to_system_time(const CalcDate& d) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(d.year);
    st.wMonth = static_cast<WORD>(d.month);
    st.wDay = static_cast<WORD>(d.day);
    return st;
}

CalcDate from_system_time(const SYSTEMTIME& st) {
    return {static_cast<std::int16_t>(st.wDay), static_cast<std::int16_t>(st.wMonth), static_cast<std::int16_t>(st.wYear)};
}

bool is_valid_date(const CalcDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= days_in_month(d.year, d.month);
}

namespace {

// "%0*d": the number with zeros in front up to the width, written at `at`, which moves past it.
void put_number(char*& at, int value, int width) {
    // A day, a month and a year of the calendar, digit by digit.
    if (value >= 0 && value < 10000) {
        const int length = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
        for (int pad = width - length; pad > 0; --pad) *at++ = '0';
        at += length;
        for (char* c = at; c-- != at - length; value /= 10) *c = static_cast<char>('0' + value % 10);
        return;
    }
    char digits[8];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), std::abs(value)).ptr;
    if (value < 0) *at++ = '-', --width;
    for (int pad = width - int(end - digits); pad > 0; --pad) *at++ = '0';
    at = std::copy(static_cast<const char*>(digits), end, at);
}

// Day, month and year with dots between them, each at least as wide as given, written digit by
// digit: a list or a command line of 100,000 rows writes two dates a row.
struct Dated {
    char text[32];
    char* end = text;

    Dated(const CalcDate& d, int day_width, int month_width, int year_width) {
        put_number(end, d.day, day_width);
        *end++ = '.';
        put_number(end, d.month, month_width);
        *end++ = '.';
        put_number(end, d.year, year_width);
    }
    Dated(const Dated&) = delete;
    Dated& operator=(const Dated&) = delete;

    std::string_view chars() const { return {text, std::size_t(end - text)}; }
    std::wstring wide() const { return std::wstring(chars().begin(), chars().end()); }
};

}  // namespace

std::wstring dotted_date(const CalcDate& d) { return Dated(d, 2, 2, 4).wide(); }

std::wstring plain_dotted_date(const CalcDate& d) { return Dated(d, 1, 1, 1).wide(); }

void append_dotted_date(std::string& out, const CalcDate& d) {
    out += Dated(d, 2, 2, 4).chars();
}

void append_dotted_date(std::wstring& out, const CalcDate& d) {
    const Dated date(d, 2, 2, 4);
    out.append(date.chars().begin(), date.chars().end());
}

std::size_t dotted_date_length(const CalcDate& d) {
    // A day and a month of the calendar take two digits, a year four.
    if (d.day >= 0 && d.day < 100 && d.month >= 0 && d.month < 100 && d.year >= 0 && d.year < 10000) return 10;
    return Dated(d, 2, 2, 4).chars().size();
}

void append_plain_dotted_date(std::string& out, const CalcDate& d) {
    out += Dated(d, 1, 1, 1).chars();
}
