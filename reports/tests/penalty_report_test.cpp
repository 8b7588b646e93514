// The report of a penalty calculation: its title by the rule set, each stretch as a court reads
// it, the totals and the acts named.
#include "reports/penalty_report.h"

#include "calendar/calcs.h"
#include "penalty/penalty_calendar.h"
#include "rates/rate_tables.h"
#include "reports/report_writers.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

namespace {

// Day, month, year. The casts are needed because braces refuse to narrow an int parameter to 16
// bits.
CalcDate date(int d, int m, int y) { return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)}; }

// Follows one debt and one part payment through the rates, holidays and rules files in the data
// folder, so an edit to those files can change the rows and sums expected here.
TEST(PenaltyReport, A395ClaimInBothLanguages) {
    Calcs calcs;
    calcs.read_holidays_file(TALLIMO_SOURCE_DIR L"/data/holidays_ru.txt");
    RateTables rates;
    rates.read_rates_file(TALLIMO_SOURCE_DIR L"/data/rate_ru.txt");
    const PenaltyRules rules = read_penalty_rules(TALLIMO_SOURCE_DIR L"/data/penalty_rules.txt");
    const PenaltyCalendar calendar(calcs, rates.key_rates);
    PenaltyInput input;
    // Amounts are in hundredths of a rouble: 25000000 is the 250 000,00 of the first row.
    input.debts = {{25000000, date(4, 11, 2023), L"act 7"}};
    input.payments = {{10000000, date(15, 3, 2024), L""}};
    input.end_date = date(15, 9, 2025);
    // One result serves both reports, so the words and number signs differ by the language set
    // before each make_penalty_report.
    const PenaltyResult result = compute_penalty(*rules.find("395"), input, calendar);
    ReportContext context;
    context.made_on = date(3, 1, 2027);

    set_current_language(1);
    Report ru = make_penalty_report(*rules.find("395"), input, result, {}, context);
    EXPECT_EQ(ru.title, L"Проценты за пользование чужими денежными средствами (ст. 395 ГК РФ)");
    // Stops the test here if the count differs, before the rows are indexed below.
    ASSERT_EQ(ru.rows.size(), 11u);
    // 4 November 2023 is a Saturday. The due date passes Monday the 6th as well and lands on
    // Tuesday the 7th, which takes the holidays file and not weekends alone.
    EXPECT_EQ(ru.rows[0][1].text, L"250\u00A0000,00, срок 07.11.2023 (04.11.2023, срок перенесен с выходного дня), act 7");
    // 250000 × 40 × 0.15 / 365 is 4109.589, rounded to 4109.59.
    EXPECT_EQ(ru.rows[0][7].text, L"250\u00A0000,00 × 40 × 15% / 365\u00A0=\u00A04\u00A0109,59");
    EXPECT_EQ(ru.rows[3][6].text, L"16% годовых");
    // The same sum has to close the table and the list of totals, where it also carries the
    // currency.
    EXPECT_EQ(ru.totals_row.back().text, L"56\u00A0616,36");
    EXPECT_EQ(ru.totals.back().second, L"56\u00A0616,36 руб.");
    EXPECT_NE(report_html(ru).find("п. 1 ст. 395 ГК РФ в ред. Федерального закона от 03.07.2016"), std::string::npos);

    set_current_language(0);
    const Report en = make_penalty_report(*rules.find("395"), input, result, {}, context);
    EXPECT_EQ(en.title, L"Interest under art. 395 of the Civil Code");
    // The row checked above in Russian, now with commas between thousands and a decimal point.
    EXPECT_EQ(en.rows[0][7].text, L"250,000.00 × 40 × 15% / 365\u00A0=\u00A04,109.59");
    EXPECT_EQ(en.settings[0], L"Civil Code of the Russian Federation, art. 395 p. 1; art. 191, 193");
}

// What the sum is called follows the rule set (interest under art. 395, "пени" for housing and
// taxes), in the column and the totals; the header the user wrote names the court and its title
// takes the rule set's place.
TEST(PenaltyReport, TheSumNamedByItsRuleSetAndTheUsersHeader) {
    // No holidays file is read: this test compares names and header texts, not dates or sums.
    Calcs calcs;
    RateTables rates;
    rates.read_rates_file(TALLIMO_SOURCE_DIR L"/data/rate_ru.txt");
    const PenaltyRules rules = read_penalty_rules(TALLIMO_SOURCE_DIR L"/data/penalty_rules.txt");
    const PenaltyCalendar calendar(calcs, rates.key_rates);
    PenaltyInput input;
    input.debts = {{100000, date(10, 1, 2025), L""}};
    input.end_date = date(30, 6, 2025);
    ReportContext context;
    context.made_on = date(3, 1, 2027);
    struct Case {
        const char* set;
        int language;
        const wchar_t* word;
    };
    // "395" and "housing" run in both languages, so a word that ignored either the rule set or the
    // language would fail.
    for (const Case& c : {Case{"395", 0, L"Interest"}, Case{"395", 1, L"Проценты"}, Case{"housing", 0, L"Penalty"},
                          Case{"housing", 1, L"Пени"}, Case{"tax-organisation", 1, L"Пени"}, Case{"contract", 1, L"Неустойка"}}) {
        // Set before the report is made, since its words are chosen while it is built.
        set_current_language(c.language);
        const PenaltyRuleSet& set = *rules.find(c.set);
        const Report report = make_penalty_report(set, input, compute_penalty(set, input, calendar), {}, context);
        // The sum's column is the last one, and its line is the fourth of the totals. The set and
        // the language are printed on failure because all the cases share these two checks.
        EXPECT_EQ(report.columns.back().title, c.word) << c.set << " " << c.language;
        EXPECT_EQ(report.totals[3].first, c.word) << c.set << " " << c.language;
    }
    // The loop's last case leaves the language Russian, and this report is made in it.
    ReportHeader header;
    header.title = L"Расчет пени к иску";
    header.court = L"Мировой судья судебного участка № 5";
    const PenaltyRuleSet& housing = *rules.find("housing");
    const Report report = make_penalty_report(housing, input, compute_penalty(housing, input, calendar), header, context);
    EXPECT_EQ(report.title, L"Расчет пени к иску");
    // The court is the one party filled in, so the header's blank fields must give no lines of
    // their own.
    ASSERT_EQ(report.parties.size(), 1u);
    EXPECT_EQ(report.parties[0].second, L"Мировой судья судебного участка № 5");
    // The language is shared by the whole process, so it is put back to English for the tests that
    // run next.
    set_current_language(0);
}

} // namespace
