// Reports of the worked example as a judge reads them, in both languages: the rows (periods with
// both days included, the change and its document, the rate in words, the formula, the remark),
// the title by what is computed, the header, the settings that apply, and the HTML and CSV forms.
#include "reports/report.h"
#include "reports/report_words.h"
#include "reports/report_writers.h"
#include "reports/tests/worked_example.h"

#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// The CSV back into its cells (the writer quotes only what needs it).
std::vector<std::vector<std::string>> cells_of(const std::string& csv, char separator) {
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark first";
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 3; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    rows.pop_back();  // after the last line break
    return rows;
}

std::vector<std::wstring> texts(const std::vector<ReportCell>& row) {
    std::vector<std::wstring> out;
    for (const ReportCell& cell : row)
        out.push_back(cell.text);
    return out;
}

class ReportTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { set_current_language(GetParam()); }
    void TearDown() override { set_current_language(0); }
    bool russian() const { return GetParam() == 1; }
    // The language's text of a figure: Russian groups with no-break spaces and a decimal comma.
    std::wstring in_form(const std::wstring& english, const std::wstring& russian_text) const {
        return russian() ? russian_text : english;
    }
    const Calcs calcs;
    ReportContext context{date(25, 12, 2026), L"holidays_ru.txt", 1993, 2026, {}, std::nullopt};
};

} // namespace

// Each period runs from the day after the previous one's last day, and its days are the days
// between its dates, both included, as the calculation counts them without the first day.
TEST_P(ReportTest, PeriodsIncludeBothDaysAndFollowOneAnother) {
    for (ComplexCalc calc : {report_example::claim(), report_example::penalty()}) {
        const Report report = make_summary_report(calc, calcs, context);
        ASSERT_EQ(report.rows.size(), calc.records.size());
        EXPECT_EQ(report.rows.front()[1].text, L"11.01.2022") << "the day after the debt arose";
        EXPECT_EQ(report.rows.back()[2].text, L"31.01.2023") << "the end date";
        for (std::size_t i = 0; i < report.rows.size(); ++i) {
            const DebtRecord& r = calc.records[i];
            EXPECT_EQ(report.rows[i][0].text, std::to_wstring(i + 1));
            EXPECT_EQ(report.rows[i][3].text, std::to_wstring(r.period_days));
            const CalcDate first = next_day(r.date);
            const CalcDate last = i + 1 < calc.records.size() ? calc.records[i + 1].date : calc.end_date;
            EXPECT_EQ(report.rows[i][1].text, dotted_date(first));
            EXPECT_EQ(report.rows[i][2].text, dotted_date(last));
            EXPECT_EQ(day_difference(first, last) + 1, r.period_days) << "row " << i + 1;
            if (i > 0) {
                EXPECT_EQ(dotted_date(next_day(calc.records[i].date)), report.rows[i][1].text);
            }
        }
    }
}

TEST_P(ReportTest, TheRowsAJudgeChecks) {
    ComplexCalc calc = report_example::claim();
    const Report report = make_summary_report(calc, calcs, context);
    EXPECT_EQ(report.title, in_form(L"Summary calculation", L"Сводный расчет"));
    ASSERT_EQ(report.rows.size(), 4u);
    const std::vector<std::wstring> first = {
        L"1", L"11.01.2022", L"15.02.2022", L"36",
        in_form(L"600,000.00", L"600\u00A0000,00"), in_form(L"100,000.00", L"100\u00A0000,00"),
        in_form(L"500,000.00", L"500\u00A0000,00"), in_form(L"+600,000.00", L"+600\u00A0000,00"),
        in_form(L"счет-фактура № 0042 of 10.01.2022\nпоставка по договору",
                L"счет-фактура № 0042 от 10.01.2022\nпоставка по договору"),
        in_form(L"16% per year", L"16% годовых"),
        in_form(L"500,000.00 × 36 × 16% / 365\u00A0=\u00A07,890.41", L"500\u00A0000,00 × 36 × 16% / 365\u00A0=\u00A07\u00A0890,41"),
        in_form(L"7,890.41", L"7\u00A0890,41")};
    EXPECT_EQ(texts(report.rows[0]), first);
    // The payment, its document numbered by the report; the rate changed with the increase.
    EXPECT_EQ(report.rows[1][7].text, in_form(L"-120,000.00", L"-120\u00A0000,00"));
    EXPECT_EQ(report.rows[1][8].text, in_form(L"платежное поручение No. 17 of 15.02.2022", L"платежное поручение № 17 от 15.02.2022"));
    EXPECT_EQ(report.rows[2][9].text, in_form(L"7.5% per year", L"7,5% годовых"));
    EXPECT_EQ(report.rows[3][10].text,
              in_form(L"450,000.00 × 82 × 7.5% / 365\u00A0=\u00A07,582.19", L"450\u00A0000,00 × 82 × 7,5% / 365\u00A0=\u00A07\u00A0582,19"));
    EXPECT_EQ(texts(report.totals_row),
              (std::vector<std::wstring>{in_form(L"Total", L"Итого"), L"", L"", L"386", L"", L"", L"", L"", L"", L"", L"",
                                         in_form(L"50,231.51", L"50\u00A0231,51")}));
    EXPECT_EQ(report.totals.back().second, in_form(L"590,231.51", L"590\u00A0231,51 руб."));
    EXPECT_EQ(report.heading[1].second, L"25.12.2026");
}

// A penalty filled in with 1/300 of the key rate over a moratorium: the title says so, the
// moratorium's row carries its note instead of a bare zero rate, and the rate's source is named.
TEST_P(ReportTest, AFilledPenaltyNamesItselfAndItsMoratorium) {
    ComplexCalc calc = report_example::penalty();
    const Report report = make_summary_report(calc, calcs, context);
    EXPECT_EQ(report.title, in_form(L"Calculation of the penalty", L"Расчет неустойки (пени)"));
    EXPECT_EQ(report.columns.back().title, in_form(L"Penalty", L"Неустойка, руб."));
    const auto moratorium = std::find_if(report.rows.begin(), report.rows.end(), [&](const auto& row) {
        return row[1].text == L"01.04.2022";
    });
    ASSERT_NE(moratorium, report.rows.end());
    EXPECT_EQ((*moratorium)[2].text, L"01.10.2022");
    EXPECT_EQ((*moratorium)[8].text, in_form(L"Moratorium from 01.04.2022", L"Мораторий с 01.04.2022"));
    EXPECT_EQ((*moratorium)[9].text, in_form(L"0% per day", L"0% в день"));
    EXPECT_EQ((*moratorium)[7].text, L"") << "a period the filling opened changes nothing";
    EXPECT_EQ(report.rows[0][9].text, in_form(L"1/300 of 8.5%", L"1/300 от 8,5%"));
    EXPECT_NE(report.rows[0][10].text.find(in_form(L"8.5% / 300", L"8,5% / 300")), std::wstring::npos)
        << "1/300 of the key rate a day is the key rate over 300";
    const auto names_source = [&](const Report& made, const std::wstring& line) {
        return std::find(made.settings.begin(), made.settings.end(), line) != made.settings.end();
    };
    EXPECT_TRUE(names_source(report, in_form(L"Rate: key rate of the Bank of Russia", L"Ставка: ключевая ставка Банка России")));
    // The rates file says to which day its table is confirmed; the source then says it too.
    ReportContext confirmed = context;
    confirmed.key_rate_confirmed = date(23, 10, 2026);
    EXPECT_TRUE(names_source(make_summary_report(calc, calcs, confirmed),
                             in_form(L"Rate: key rate of the Bank of Russia, table confirmed to 23.10.2026",
                                     L"Ставка: ключевая ставка Банка России, таблица подтверждена по 23.10.2026")));

    // Filled with the key rate a year, it is interest under article 395; typed over, the user's.
    for (std::size_t i = 0; i < calc.records.size(); ++i)
        calc.records[i].id_percent = 0;
    EXPECT_EQ(make_summary_report(calc, calcs, context).title,
              in_form(L"Calculation of interest under article 395 of the Civil Code of the Russian Federation",
                      L"Расчет процентов по статье 395 Гражданского кодекса Российской Федерации"));
    calc.report_header.title = L"Расчет к иску";
    EXPECT_EQ(make_summary_report(calc, calcs, context).title, L"Расчет к иску");
}

TEST_P(ReportTest, TheHeaderTheUserFilledInAndTheSettingsThatApply) {
    ComplexCalc calc = report_example::claim();
    calc.report_header = {L"", L"Арбитражный суд города Москвы", L"ООО «Альфа»", L"", L"№ А40-1/2023", L"Иванов И. И."};
    const Report report = make_summary_report(calc, calcs, context);
    EXPECT_EQ(report.parties, (std::vector<Report::Line>{{in_form(L"Court", L"Суд"), L"Арбитражный суд города Москвы"},
                                                         {in_form(L"Claimant", L"Истец"), L"ООО «Альфа»"},
                                                         {in_form(L"Case or contract", L"Дело (договор)"), L"№ А40-1/2023"}}))
        << "only what was filled in, the number's sign once";
    ASSERT_EQ(report.closing.size(), 2u);
    EXPECT_EQ(report.closing[0], in_form(L"Calculation made by: ", L"Расчет составил: ") + L"Иванов И. И.");
    EXPECT_TRUE(report.closing[1].starts_with(L"25.12.2026"));

    // Calendar days: no week and no holidays file; working days: both.
    const auto has = [](const Report& r, const std::wstring& start) {
        return std::any_of(r.settings.begin(), r.settings.end(), [&](const std::wstring& line) { return line.starts_with(start); });
    };
    const std::wstring week = message_text(Message::FiveDayWeek), holidays = in_form(L"Holidays file: ", L"Файл праздников: ");
    const std::wstring vat = in_form(L"VAT included in the amounts: 20%", L"Суммы включают НДС: 20%");
    EXPECT_FALSE(has(report, week));
    EXPECT_FALSE(has(report, holidays));
    EXPECT_TRUE(has(report, vat));
    calc.settings.cond = WorkingDays;
    calc.settings.nds_enable = false;
    const Report working = make_summary_report(calc, calcs, context);
    EXPECT_TRUE(has(working, week));
    EXPECT_TRUE(has(working, holidays + L"holidays_ru.txt, " + in_form(L"years ", L"годы ") + L"1993–2026"));
    EXPECT_FALSE(has(working, vat));
    EXPECT_EQ(working.columns.size(), 10u) << "without VAT one debt column";
}

// The CSV is the table alone, its figures numbers in the language's form, with a totals row.
TEST_P(ReportTest, TheCsvHoldsNumbersAsNumbers) {
    ComplexCalc calc = report_example::claim();
    const Report report = make_summary_report(calc, calcs, context);
    const auto rows = cells_of(report_csv(report), russian() ? ';' : ',');
    ASSERT_EQ(rows.size(), 1 + 4 + 1u) << "titles, the periods, the totals; no heading lines";
    EXPECT_EQ(rows[0][0], to_utf8(report.columns[0].title));
    const std::vector<std::string> first = {"1", "11.01.2022", "15.02.2022", "36", russian() ? "600000,00" : "600000.00",
                                            russian() ? "100000,00" : "100000.00", russian() ? "500000,00" : "500000.00",
                                            russian() ? "600000,00" : "600000.00"};
    EXPECT_EQ(std::vector<std::string>(rows[1].begin(), rows[1].begin() + 8), first);
    EXPECT_EQ(rows[1][8], to_utf8(report.rows[0][8].text)) << "the document with its remark, quoted";
    EXPECT_EQ(rows[1][11], russian() ? "7890,41" : "7890.41");
    EXPECT_EQ(rows[2][7], russian() ? "-120000,00" : "-120000.00");
    EXPECT_EQ(rows[5][3], "386");
    EXPECT_EQ(rows[5][11], russian() ? "50231,51" : "50231.51");
}

// A CSV field holding a quote is quoted, its quotes doubled, even with no separator in it.
TEST_P(ReportTest, ACsvFieldWithAQuoteIsQuoted) {
    ComplexCalc calc = report_example::claim();
    calc.records[0].doc_name = L"ООО \"Ромашка\"";
    calc.records[0].doc_number.clear();
    calc.records[0].doc_date = CalcDate{};
    calc.records[0].doc_rem.clear();
    const std::string csv = report_csv(make_summary_report(calc, calcs, context));
    EXPECT_NE(csv.find("\"ООО \"\"Ромашка\"\"\""), std::string::npos) << csv.substr(0, 600);
    EXPECT_EQ(cells_of(csv, russian() ? ';' : ',')[1][8], "ООО \"Ромашка\"");
}

TEST_P(ReportTest, TheHtmlHoldsEveryCellEscapedAndPrintsRowsWhole) {
    ComplexCalc calc = report_example::penalty();
    calc.records[0].doc_name = L"накладная <№ 5> & \"срочно\"";
    calc.report_header.court = L"Суд";
    const Report report = make_summary_report(calc, calcs, context);
    const std::string html = report_html(report);
    for (const auto& row : report.rows)
        for (const ReportCell& cell : row) {
            std::string text = to_utf8(cell.text);
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n'))
                text.replace(at, 1, "<br>");
            if (cell.text.find(L'<') == std::wstring::npos) {
                EXPECT_NE(html.find(text), std::string::npos) << text;
            }
        }
    EXPECT_NE(html.find("накладная &lt;№ 5&gt; &amp; &quot;срочно&quot;"), std::string::npos);
    for (const auto& [label, value] : report.totals)
        EXPECT_NE(html.find(to_utf8(value)), std::string::npos);
    for (const char* rule : {"thead{display:table-header-group}", "tr{page-break-inside:avoid;break-inside:avoid}",
                             "table.periods{font-size:9pt}"})
        EXPECT_NE(html.find(rule), std::string::npos) << rule;
    EXPECT_LT(html.find("Суд"), html.find("<h1>"));
}

TEST_P(ReportTest, ASimpleCalculationIsOnePeriodUnderItsFirstDaySetting) {
    SimpleCalc calc;
    calc.start_date = date(1, 1, 2009);
    calc.end_date = date(31, 1, 2009);
    calc.amount = 1180;
    calc.ymd_percent = 12;
    calc.nds_enable = true;
    calc.nds_percent = 18;
    for (const bool first_day : {false, true}) {
        calc.calc_first_day = first_day;
        const Report report = make_simple_report(calc, calcs, context);
        ASSERT_EQ(report.rows.size(), 1u);
        const int days = first_day ? 31 : 30;
        EXPECT_EQ(texts(report.rows[0]),
                  (std::vector<std::wstring>{L"1", first_day ? L"01.01.2009" : L"02.01.2009", L"31.01.2009", std::to_wstring(days),
                                             in_form(L"1,180.00", L"1\u00A0180,00"), in_form(L"180.00", L"180,00"),
                                             in_form(L"1,000.00", L"1\u00A0000,00"), in_form(L"12% per year", L"12% годовых"),
                                             first_day ? in_form(L"1,000.00 × 31 × 12% / 365\u00A0=\u00A010.19",
                                                                 L"1\u00A0000,00 × 31 × 12% / 365\u00A0=\u00A010,19")
                                                       : in_form(L"1,000.00 × 30 × 12% / 365\u00A0=\u00A09.86",
                                                                 L"1\u00A0000,00 × 30 × 12% / 365\u00A0=\u00A09,86"),
                                             first_day ? in_form(L"10.19", L"10,19") : in_form(L"9.86", L"9,86")}))
            << first_day;
    }
    // Reversed dates compute nothing: the report says so instead of a figure.
    calc.start_date = date(1, 2, 2009);
    const Report reversed = make_simple_report(calc, calcs, context);
    EXPECT_TRUE(reversed.rows.empty());
    EXPECT_EQ(reversed.totals[0].second, message_text(Message::DatesReversed));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportTest, ::testing::Values(0, 1));
