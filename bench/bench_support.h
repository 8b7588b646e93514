// What the benchmarks share: the shipped Russian holiday calendar and a realistic debt history.
#pragma once

#include "calendar/calcs.h"
#include "summary/debt_record.h"

#include <cstddef>
#include <vector>

// The day-count methods, each with the name its benchmarks carry.
struct DayCountMethodName {
    int code;
    const char* name;
};
inline constexpr DayCountMethodName kMethods[] = {
    {CalendarDays, "calendar"},
    {American360, "american360"},
    {European360, "european360"},
    {DaysOffAndHolidays, "days_off"},
    {WorkingDays, "working"},
};

// The engine loaded with data/holidays_ru.txt, the calendar a Russian user counts with. Null when
// the file does not load (the caller reports it instead of measuring an empty calendar).
const Calcs* russian_calendar();

// d moved by whole years (the day and month kept).
CalcDate years_after(const CalcDate& d, int years);

// A debt history as a lawyer enters it, in date order from 10.1.2000: debts and part payments a
// few days apart, yearly rates over 365 days and now and then a monthly one, each change backed by
// an invoice, bill or quittance with its number and date. The same records on every call.
std::vector<DebtRecord> debt_history(std::size_t count);

// The same records in a fixed shuffled order, for insertions that land anywhere in the list.
std::vector<DebtRecord> shuffled(std::vector<DebtRecord> records);
