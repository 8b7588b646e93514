// What the data files do not vouch for in a span of days, told once, without stopping the user,
// wherever a figure depends on it: the key rate after the date to which the rates file's key-rate
// list is confirmed, and the transfers of days off after the last year the holidays file lists
// them for. Each notice is empty for a span the data covers, and in the running language.
#pragma once

#include "calendar/calc_date.h"

#include <string>
#include <vector>

class Calcs;
class RateTables;
struct ComplexCalc;
struct DaysCalc;
struct SimpleCalc;

// For a span filled with the key rate that runs to last_day.
std::wstring key_rate_notice(const RateTables& rates, const CalcDate& last_day);

// The last year for which the holidays file lists a transfer of days off (an entry that ends in
// a year of its own); 0 when it lists none, as a calendar of fixed holidays does.
int last_transfer_year(const Calcs& calcs);
// Whether a day-count method reads the holidays file: working days, days off and holidays.
bool counts_by_holidays(int method);
// For a count of working days, or of days off and holidays, that runs to last_day.
std::wstring holidays_notice(const Calcs& calcs, const CalcDate& last_day);

// Everything a calculation's figures rest on that the data files do not vouch for: the key rate
// of a summary calculation filled with it, and the days off of a count by the holidays file, each
// to the calculation's end date.
std::vector<std::wstring> summary_notices(const ComplexCalc& calc, const RateTables& rates, const Calcs& calcs);
std::vector<std::wstring> simple_notices(const SimpleCalc& calc, const Calcs& calcs);
std::vector<std::wstring> days_notices(const DaysCalc& calc, const Calcs& calcs);
