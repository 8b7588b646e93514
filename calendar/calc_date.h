// The one date type every calculator shares, and the Gregorian rules on it.
// Dates are computed by the calendar rules for every year from 1 to 9999; only today() reads
// the clock.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>
#include <string>

struct CalcDate {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
};

bool is_leap_year(int year);
// The month's length; 0 for a month outside 1 to 12.
int days_in_month(int year, int month);
// The difference itself (years, else months, else days), not only its sign.
int compare_dates(const CalcDate& a, const CalcDate& b);
// b - a in days, negative when b lies before a.
long day_difference(const CalcDate& a, const CalcDate& b);
CalcDate previous_day(const CalcDate& d);
CalcDate next_day(const CalcDate& d);
// 0 = Sunday ... 6 = Saturday.
int day_of_week(const CalcDate& d);
// The current date of the system clock in UTC.
CalcDate today();
// The current date where the user is: the day a document is dated and filed.
CalcDate local_today();

// The screen form the date pickers exchange: only year, month and day are filled or read.
SYSTEMTIME to_system_time(const CalcDate& d);
CalcDate from_system_time(const SYSTEMTIME& st);
// A date as it could stand on a real calendar: year 1 to 9999, month 1 to 12, day within the month.
bool is_valid_date(const CalcDate& d);

// "05.03.2024": two-digit day and month and the whole year, the form of the Russian screens, in
// which notes, reports and the command line write a date in either language.
std::wstring dotted_date(const CalcDate& d);
// "5.3.2024": D.M.YYYY without leading zeros, as the calculation files write a date.
std::wstring plain_dotted_date(const CalcDate& d);
// The same forms at the end of out, whose room is used again (a long list writes two dates a row):
// dotted_date's as UTF-8 or wide text, plain_dotted_date's as UTF-8.
void append_dotted_date(std::string& out, const CalcDate& d);
void append_dotted_date(std::wstring& out, const CalcDate& d);
void append_plain_dotted_date(std::string& out, const CalcDate& d);
// How many characters dotted_date writes for the date, without writing them.
std::size_t dotted_date_length(const CalcDate& d);
