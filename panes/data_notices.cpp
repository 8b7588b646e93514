#include "panes/data_notices.h"

#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "calculators/simple_calc.h"
#include "rates/days_calc.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"
#include "summary/key_rate_fill.h"
#include "texts/localization.h"

#include <algorithm>

namespace {

// An entry that runs to this year runs on for good: it names no year of its own.
constexpr int kOpenEnded = 9999;

}  // namespace

std::wstring key_rate_notice(const RateTables& rates, const CalcDate& last_day) {
    if (!rates.key_rate_confirmed || rates.key_rates.empty() || compare_dates(last_day, *rates.key_rate_confirmed) <= 0)
        return L"";
    // The rate in force on the last confirmed day goes on in force after it.
    const CalcDate& confirmed = *rates.key_rate_confirmed;
    double taken = rates.key_rates.front().percent;
    for (const DatedRate& rate : rates.key_rates)
        if (compare_dates(rate.from, confirmed) <= 0) taken = rate.percent;
    return in_language(L"The key rate after ", L"Ключевая ставка после ") + dotted_date(confirmed) +
           in_language(L" is taken as ", L" принята равной ") + figure_text(taken, FigureKind::Percent) +
           in_language(L": add the Bank of Russia's later decisions in Calculation > Service",
                       L": внесите более поздние решения Банка России в меню Расчет > Сервис");
}

int last_transfer_year(const Calcs& calcs) {
    int last = 0;
    for (const auto* entries : {&calcs.holidays(), &calcs.working_days()})
        for (const HolidayEntry& entry : *entries)
            if (entry.last_year < kOpenEnded) last = std::max<int>(last, entry.last_year);
    return last;
}

bool counts_by_holidays(int method) { return method == DaysOffAndHolidays || method == WorkingDays; }

std::wstring holidays_notice(const Calcs& calcs, const CalcDate& last_day) {
    const int known = last_transfer_year(calcs);
    if (known == 0 || last_day.year <= known) return L"";
    const std::wstring year = std::to_wstring(known);
    return in_language(L"Days off after " + year + L" are counted without transfers, which the holidays file does not list yet: "
                                                   L"add the government's decree in Calculation > Service",
                       L"Выходные дни после " + year + L" года посчитаны без переносов, которых еще нет в файле праздников: "
                                                        L"внесите постановление Правительства в меню Расчет > Сервис");
}

std::vector<std::wstring> summary_notices(const ComplexCalc& calc, const RateTables& rates, const Calcs& calcs) {
    std::vector<std::wstring> notices;
    if (!calc.has_end_date()) return notices;
    bool filled = false;
    for (std::size_t i = 0; i < calc.records.size() && !filled; ++i) filled = is_key_rate_record(calc.records[i]);
    if (filled) notices.push_back(key_rate_notice(rates, calc.end_date));
    if (counts_by_holidays(calc.settings.cond)) notices.push_back(holidays_notice(calcs, calc.end_date));
    std::erase(notices, std::wstring());
    return notices;
}

namespace {

std::vector<std::wstring> count_notices(std::int32_t method, const CalcDate& last_day, const Calcs& calcs) {
    std::vector<std::wstring> notices;
    if (counts_by_holidays(method)) notices.push_back(holidays_notice(calcs, last_day));
    std::erase(notices, std::wstring());
    return notices;
}

}  // namespace

std::vector<std::wstring> simple_notices(const SimpleCalc& calc, const Calcs& calcs) {
    return count_notices(calc.cond, calc.end_date, calcs);
}

std::vector<std::wstring> days_notices(const DaysCalc& calc, const Calcs& calcs) {
    return count_notices(calc.cond, calc.end_date, calcs);
}
