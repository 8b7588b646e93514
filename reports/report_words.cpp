#include "reports/report_words.h"

#include "panes/figure_text.h"
#include "texts/localization.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

struct Words {
    ReportWord id;
    std::wstring_view english;
    std::wstring_view russian;
};

constexpr std::array kWords = {
    Words{ReportWord::From, L"From", L"С"},
    Words{ReportWord::To, L"To", L"По"},
    Words{ReportWord::Days, L"Days", L"Дней"},
    Words{ReportWord::Debt, L"Debt", L"Долг"},
    Words{ReportWord::Rate, L"Rate", L"Ставка"},
    Words{ReportWord::InterestFormula, L"Interest", L"Проценты"},
    Words{ReportWord::Document, L"Document", L"Документ"},
    Words{ReportWord::EndDate, L"Calculation end date", L"Дата окончания расчета"},
    Words{ReportWord::NoEndDate, L"none", L"не указана"},
    Words{ReportWord::MadeOn, L"Report made", L"Отчет составлен"},
    Words{ReportWord::TotalPercents, L"Total percents", L"Итого процентов"},
    Words{ReportWord::DebtAmount, L"Debt amount", L"Сумма долга"},
    Words{ReportWord::CreditSumWithPercents, L"Credit sum with percents", L"Сумма долга с процентами"},
    Words{ReportWord::Settings, L"Computed under these settings", L"Расчет произведен при следующих настройках"},
    Words{ReportWord::Vat, L"VAT: ", L"НДС: "},
    Words{ReportWord::Holidays, L"Holidays file: ", L"Файл праздников: "},
    Words{ReportWord::HolidaysYears, L", years ", L", годы "},
    Words{ReportWord::NoHolidays, L"none (weekends only)", L"нет (только выходные)"},
    Words{ReportWord::Period, L"Period", L"Период"},
    Words{ReportWord::Item, L"Item", L"Показатель"},
    Words{ReportWord::Value, L"Value", L"Значение"},
    Words{ReportWord::Amount, L"Debt amount", L"Сумма долга"},
    Words{ReportWord::VatPart, L"VAT part, not bearing interest", L"НДС в сумме долга, без процентов"},
    Words{ReportWord::Interest, L"Interest", L"Проценты"},
    Words{ReportWord::Total, L"Total debt amount with interest", L"Итого сумма долга с процентами"},
    Words{ReportWord::PerYear, L"per year", L"в год"},
    Words{ReportWord::PerMonth, L"per month", L"в месяц"},
    Words{ReportWord::PerDay, L"per day", L"в день"},
    Words{ReportWord::Number, L"No. ", L"№ "},
};

constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (static_cast<std::size_t>(kWords[i].id) != i)
            return false;
    return true;
}
static_assert(in_enum_order() && kWords.size() == static_cast<std::size_t>(ReportWord::Number) + 1,
              "every report word in the order of ReportWord");

} // namespace

std::wstring_view report_word(ReportWord word) {
    const Words& w = kWords[static_cast<std::size_t>(word)];
    return current_language() == 1 ? w.russian : w.english;
}

std::wstring rate_words(double percent, int kind, int denom) {
    const ReportWord per = kind == 1 ? ReportWord::PerMonth : kind == 2 ? ReportWord::PerDay : ReportWord::PerYear;
    return figure_text(percent, FigureKind::Percent) + L" " + std::wstring(report_word(per)) + L", " + std::to_wstring(denom);
}

std::wstring interest_formula(double principal, double percent, int days, int denom, double interest) {
    return figure_text(principal) + L" × " + figure_text(percent, FigureKind::Percent) + L" × " + std::to_wstring(days) +
           L" / " + std::to_wstring(denom) + L" = " + figure_text(interest);
}
