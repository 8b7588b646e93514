// The settings summary of a simple calculation, in the words of the running language.
#include "calculators/settings_summary.h"

#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "texts/localization.h"

#include <cstdio>
#include <string>

namespace {

// printf-style formatting of one number into a wide string, as long as the text needs (the
// formats are plain ASCII, so each byte widens to one character).
template <class T>
std::wstring format_number(const char* format, T value)
{
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return std::wstring(text.begin(), text.end());
}

Message method_message(std::int32_t cond)
{
    switch (cond) {
    case CalendarDays: return Message::CalendarDays;
    case American360: return Message::American360;
    case European360: return Message::European360;
    case DaysOffAndHolidays: return Message::DaysOffAndHolidays;
    case WorkingDays: return Message::WorkDays;
    default: return Message::Error; // a method no version of the program knows
    }
}

// The 360/30 methods know no days off, so only the other methods say which week they count.
bool counts_days_off(std::int32_t cond)
{
    return cond == CalendarDays || cond == DaysOffAndHolidays || cond == WorkingDays;
}

}  // namespace

std::wstring settings_summary_text(const SimpleCalc& calc)
{
    std::wstring text = message_text(Message::FormulaLabel);
    if (calc.id_percent == 2) {
        text += message_text(Message::FormulaOverHundred);
    } else {
        text += message_text(Message::FormulaOverDenominator);
        text += format_number("(%d * 100)", static_cast<int>(calc.denom_days));
    }
    text += L"\r\n\r\n";

    text += message_text(Message::VatLabel);
    text += calc.nds_enable ? format_number("%.1f%%", calc.nds_percent) : std::wstring(message_text(Message::VatDiscarded));
    text += L"\r\n\r\n";

    text += message_text(Message::DaysCalculationLabel);
    for (const std::wstring& line : day_count_words(calc.cond, calc.calc_Saturday, calc.calc_first_day)) {
        text += line;
        text += L"\r\n";
    }
    text.resize(text.size() - 2);
    return text;
}

std::vector<std::wstring> day_count_words(std::int32_t cond, bool calc_Saturday, bool calc_first_day)
{
    std::vector<std::wstring> lines{message_text(method_message(cond))};
    if (counts_days_off(cond))
        lines.emplace_back(message_text(calc_Saturday ? Message::FiveDayWeek : Message::OneDayOffWeek));
    lines.emplace_back(message_text(calc_first_day ? Message::FirstDayIncluded : Message::FirstDayExcluded));
    return lines;
}
