// The report's own words in both languages, and its rates and interest formulas in words (the
// figures in them as figure_text writes them).
#pragma once

#include "calendar/calc_date.h"

#include <string>
#include <string_view>

enum class ReportWord {
    From, To, Days, Debt, Rate, InterestFormula, Document, EndDate, NoEndDate, MadeOn, TotalPercents,
    DebtAmount, CreditSumWithPercents, Settings, Vat, Holidays, HolidaysYears, NoHolidays, Period,
    Item, Value, Amount, VatPart, Interest, Total, PerYear, PerMonth, PerDay, Number,
};

std::wstring_view report_word(ReportWord word);
// "12.5% per year, 365": a rate with its kind (0 year, 1 month, 2 day) and denominator.
std::wstring rate_words(double percent, int kind, int denom);
// "762.50 × 12.5% × 44 / 365 = 11.49"
std::wstring interest_formula(double principal, double percent, int days, int denom, double interest);
