#include "calculators/settings_summary.h"

#include "calculators/simple_calc.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SimpleCalc new_calculation()
{
    SimpleCalc calc; // per year over 365, VAT off, calendar days, five-day week, first day not counted
    calc.nds_percent = 18.0;
    return calc;
}

struct SummaryCase {
    const char* name;
    int language;
    SimpleCalc calc;
    const wchar_t* text;
};

SimpleCalc with(SimpleCalc calc, int id_percent, int denom_days, bool nds_enable, double nds_percent, int cond,
                bool calc_Saturday, bool calc_first_day)
{
    calc.id_percent = id_percent;
    calc.denom_days = denom_days;
    calc.nds_enable = nds_enable;
    calc.nds_percent = nds_percent;
    calc.cond = cond;
    calc.calc_Saturday = calc_Saturday;
    calc.calc_first_day = calc_first_day;
    return calc;
}

TEST(SettingsSummary, DescribesFormulaVatAndDayCount)
{
    const SimpleCalc fresh = new_calculation();
    const SummaryCase cases[] = {
        {"a new calculation", 0, fresh,
         L"Calculation formula: Interest amount = (Date2-Date1) * Debt amount * Interest rate / (365 * 100)\r\n\r\n"
         L"VAT: discard\r\n\r\n"
         L"Days calculation: Calendar days\r\n5 working-day week is accepted.\r\n"
         L"The first day of the period is excluded."},
        {"360/30 European: no week line", 0, with(fresh, 0, 360, false, 18, 2, true, false),
         L"Calculation formula: Interest amount = (Date2-Date1) * Debt amount * Interest rate / (360 * 100)\r\n\r\n"
         L"VAT: discard\r\n\r\n"
         L"Days calculation: 360/30 European method\r\nThe first day of the period is excluded."},
        {"per day with VAT, working days of a six-day week", 0, with(fresh, 2, 1, true, 18, 4, false, true),
         L"Calculation formula: Interest amount = (Date2-Date1) * Debt amount * Interest rate / 100\r\n\r\n"
         L"VAT: 18.0%\r\n\r\n"
         L"Days calculation: Work days\r\nWeek have one day off work\r\nInclude first period day"},
        {"per month over 30 days, VAT rounded to one place", 0, with(fresh, 1, 30, true, 12.35, 3, true, false),
         L"Calculation formula: Interest amount = (Date2-Date1) * Debt amount * Interest rate / (30 * 100)\r\n\r\n"
         L"VAT: 12.3%\r\n\r\n"
         L"Days calculation: Days off and holidays\r\n5 working-day week is accepted.\r\n"
         L"The first day of the period is excluded."},
        {"unknown method from a file", 0, with(fresh, 0, 365, false, 18, 9, true, true),
         L"Calculation formula: Interest amount = (Date2-Date1) * Debt amount * Interest rate / (365 * 100)\r\n\r\n"
         L"VAT: discard\r\n\r\n"
         L"Days calculation: Error\r\nInclude first period day"},
        {"a new calculation in Russian", 1, with(fresh, 0, 365, true, 20, 0, false, false),
         L"Формула расчета: Сумма процентов = (Дата2-Дата1) * Сумма долга * Ставка процентов / (365 * 100)\r\n\r\n"
         L"НДС: 20.0%\r\n\r\n"
         L"Подсчет дней: Календарные дни\r\nВ неделе учитывается один выходной\r\n"
         L"Первый день периода не включается"},
    };
    for (const auto& c : cases) {
        set_current_language(c.language);
        EXPECT_EQ(settings_summary_text(c.calc), c.text) << c.name;
    }
    set_current_language(0);
}

// A rate from a hand-edited file can be far longer than any on-screen field; it is written in full.
TEST(SettingsSummary, HugeVatRateIsWrittenInFull)
{
    set_current_language(0);
    const SimpleCalc calc = with(new_calculation(), 0, 365, true, 0x1p400, 0, true, false);
    const std::wstring text = settings_summary_text(calc);
    const std::wstring expected =
        L"VAT: 25822498780869085896559191720030118743297057928292235128306593565406476220168411946296453532801"
        L"37831435903171972747493376.0%\r\n";
    EXPECT_NE(text.find(expected), std::wstring::npos);
}

}  // namespace
