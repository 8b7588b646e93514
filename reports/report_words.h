// The report's own words in both languages, and its rates and formulas in words (the figures in
// them in the written form of the one figure text).
#pragma once

#include <string>
#include <string_view>

enum class ReportWord {
    Number, From, To, Days, Debt, DebtWithVat, VatOfDebt, DebtWithoutVat, Change, Document, Rate, Formula, Interest,
    Penalty, TotalsRow, EndDate, NoEndDate, MadeOn, TotalPercents, TotalPenalty, DebtAmount, CreditSumWithPercents,
    Settings, Vat, Holidays, HolidaysYears, NoHolidays, Period, PerYear, PerMonth, PerDay, DocumentNumber,
    DocumentDate, Court, Claimant, Respondent, CaseNumber, MadeBy, Signature, RateSource, RateConfirmed,
    TitleArticle395,
    TitlePenalty, Currency, Page, PageOf,
};

std::wstring_view report_word(ReportWord word);
// "16% per year", "1% per month", "0.1% per day", "1/300 of 13%": a rate with its kind (0 year,
// 1 month, 2 day) and denominator.
std::wstring rate_words(double percent, int kind, int denom);
// "500 000,00 × 45 × 16% / 366 = 9 836,07": the principal, the days, the rate and its denominator.
// The result is bound to the sign before it, so a wrapped formula never leaves it on a line alone.
std::wstring interest_formula(double principal, double percent, int days, int denom, double interest);
// Money with the currency where the language writes it: "1 180 000,00 руб.", "1,180,000.00".
std::wstring money_with_currency(double value);
