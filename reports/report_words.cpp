#include "reports/report_words.h"

#include "panes/figure_text.h"
#include "rates/rate_share.h"
#include "texts/localization.h"

#include <array>

namespace {

struct Words {
    ReportWord id;
    std::wstring_view english;
    std::wstring_view russian;
};

constexpr std::array kWords = {
    Words{ReportWord::Number, L"No.", L"№"},
    Words{ReportWord::From, L"From", L"С"},
    Words{ReportWord::To, L"To", L"По"},
    Words{ReportWord::Days, L"Days", L"Дней"},
    Words{ReportWord::Debt, L"Debt", L"Долг, руб."},
    Words{ReportWord::DebtWithVat, L"Debt with VAT", L"Долг с НДС, руб."},
    Words{ReportWord::VatOfDebt, L"VAT", L"НДС, руб."},
    Words{ReportWord::DebtWithoutVat, L"Debt without VAT", L"Долг без НДС, руб."},
    Words{ReportWord::Change, L"Increase or payment", L"Увеличение или оплата, руб."},
    Words{ReportWord::Document, L"Document, remark", L"Документ, примечание"},
    Words{ReportWord::Rate, L"Rate", L"Ставка"},
    Words{ReportWord::Formula, L"Formula", L"Формула"},
    Words{ReportWord::Interest, L"Interest", L"Проценты, руб."},
    Words{ReportWord::Penalty, L"Penalty", L"Неустойка, руб."},
    Words{ReportWord::TotalsRow, L"Total", L"Итого"},
    Words{ReportWord::EndDate, L"Calculation end date", L"Дата окончания расчета"},
    Words{ReportWord::NoEndDate, L"none", L"не указана"},
    Words{ReportWord::MadeOn, L"Report made", L"Отчет составлен"},
    Words{ReportWord::TotalPercents, L"Total percents", L"Итого процентов"},
    Words{ReportWord::TotalPenalty, L"Total penalty", L"Итого неустойки"},
    Words{ReportWord::DebtAmount, L"Debt amount", L"Сумма долга"},
    Words{ReportWord::CreditSumWithPercents, L"Credit sum with percents", L"Сумма долга с процентами"},
    Words{ReportWord::Settings, L"Computed under these settings", L"Расчет произведен при следующих настройках"},
    Words{ReportWord::Vat, L"VAT included in the amounts: ", L"Суммы включают НДС: "},
    Words{ReportWord::Holidays, L"Holidays file: ", L"Файл праздников: "},
    Words{ReportWord::HolidaysYears, L", years ", L", годы "},
    Words{ReportWord::NoHolidays, L"none (weekends only)", L"нет (только выходные)"},
    Words{ReportWord::Period, L"Period", L"Период"},
    Words{ReportWord::PerYear, L"per year", L"годовых"},
    Words{ReportWord::PerMonth, L"per month", L"в месяц"},
    Words{ReportWord::PerDay, L"per day", L"в день"},
    Words{ReportWord::DocumentNumber, L"No. ", L"№ "},
    Words{ReportWord::DocumentDate, L"of ", L"от "},
    Words{ReportWord::Court, L"Court", L"Суд"},
    Words{ReportWord::Claimant, L"Claimant", L"Истец"},
    Words{ReportWord::Respondent, L"Respondent", L"Ответчик"},
    Words{ReportWord::CaseNumber, L"Case or contract", L"Дело (договор)"},
    Words{ReportWord::MadeBy, L"Calculation made by: ", L"Расчет составил: "},
    Words{ReportWord::Signature, L"Signature: ____________________", L"Подпись: ____________________"},
    Words{ReportWord::RateSource, L"Rate: key rate of the Bank of Russia", L"Ставка: ключевая ставка Банка России"},
    Words{ReportWord::RateConfirmed, L", table confirmed to ", L", таблица подтверждена по "},
    Words{ReportWord::TitleArticle395, L"Calculation of interest under article 395 of the Civil Code of the Russian Federation",
          L"Расчет процентов по статье 395 Гражданского кодекса Российской Федерации"},
    Words{ReportWord::TitlePenalty, L"Calculation of the penalty", L"Расчет неустойки (пени)"},
    Words{ReportWord::Currency, L"", L" руб."},
    Words{ReportWord::Page, L"Page ", L"Страница "},
    Words{ReportWord::PageOf, L" of ", L" из "},
};

constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (static_cast<std::size_t>(kWords[i].id) != i)
            return false;
    return true;
}
static_assert(in_enum_order() && kWords.size() == static_cast<std::size_t>(ReportWord::PageOf) + 1,
              "every report word in the order of ReportWord");

bool russian() { return current_language() == 1; }

std::wstring money_text(double value) { return written_figure_text(value); }
std::wstring percent_text(double percent) { return written_figure_text(percent, FigureKind::Percent); }

} // namespace

std::wstring_view report_word(ReportWord word) {
    const Words& w = kWords[static_cast<std::size_t>(word)];
    return russian() ? w.russian : w.english;
}

std::wstring rate_words(double percent, int kind, int denom) {
    // A share of the key rate a day, as the law writes it: "1/300 of 13%".
    if (is_rate_share({kind, percent, denom}))
        return L"1/" + std::to_wstring(denom) + (russian() ? L" от " : L" of ") + percent_text(percent);
    const ReportWord per = kind == 1 ? ReportWord::PerMonth : kind == 2 ? ReportWord::PerDay : ReportWord::PerYear;
    return percent_text(percent) + L" " + std::wstring(report_word(per));
}

std::wstring interest_formula(double principal, double percent, int days, int denom, double interest) {
    // A rate a day is divided by nothing.
    const std::wstring over = denom == 1 ? L"" : L" / " + std::to_wstring(denom);
    return money_text(principal) + L" × " + std::to_wstring(days) + L" × " + percent_text(percent) + over +
           L"\u00A0=\u00A0" + money_text(interest);
}

std::wstring money_with_currency(double value) { return money_text(value) + std::wstring(report_word(ReportWord::Currency)); }
