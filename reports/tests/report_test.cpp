// Reports of real calculations: every figure of the HTML and the CSV against what the engine
// computes for the same calculation, in both languages.
#include "reports/report.h"
#include "reports/report_writers.h"

#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

struct Entry {
    CalcDate date;
    double amount;
    double percent;
    int kind;
    int denom;
    std::wstring doc_name, doc_number;
    CalcDate doc_date;
};

ComplexCalc summary(const std::vector<Entry>& entries, const CalcDate& end, bool vat) {
    ComplexCalc calc;
    calc.end_date = end;
    calc.settings.nds_enable = vat;
    calc.settings.nds_percent = 18.0;
    for (const Entry& e : entries) {
        DebtRecord r;
        r.date = e.date;
        r.amount = e.amount;
        r.ymd_percent = e.percent;
        r.id_percent = e.kind;
        r.denom_days = e.denom;
        r.doc_name = e.doc_name;
        r.doc_number = e.doc_number;
        r.doc_date = e.doc_date;
        calc.records.insert_sorted(r);
    }
    return calc;
}

std::string money(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A figure as the whole text of an HTML table cell. Built by appending: GCC 12 warns wrongly
// (-Wrestrict) about a literal added to a temporary string.
std::string cell_of(double v) {
    std::string cell = ">";
    cell += money(v);
    cell += '<';
    return cell;
}

// The CSV back into its cells (the writer quotes only what needs it).
std::vector<std::vector<std::string>> cells_of(const std::string& csv) {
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
        } else if (c == ';') {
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

struct SummaryCase {
    const char* what;
    std::vector<Entry> entries;
    CalcDate end;
    bool vat;
};

class ReportTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { set_current_language(GetParam()); }
    void TearDown() override { set_current_language(0); }
    ReportContext context{date(25, 12, 2026), L"holidays_ru.txt", 1993, 2026};
};

} // namespace

TEST_P(ReportTest, SummaryFiguresAreTheEnginesInTheHtmlAndTheCsv) {
    const SummaryCase cases[] = {
        {"the worked example",
         {{date(1, 1, 2009), 1000, 10, 0, 365, L"invoice", L"12", date(30, 12, 2008)}, {date(1, 4, 2009), -400, 10, 0, 365, L"", L"", {}}},
         date(1, 7, 2009), false},
        {"VAT included with a decrease and Russian documents",
         {{date(1, 1, 2009), 1180, 10, 0, 365, L"счет-фактура", L"17/2", date(28, 1, 2009)},
          {date(1, 3, 2009), -118, 1.5, 1, 30, L"платежное поручение <№ 5>; \"срочно\"", L"5", date(1, 3, 2009)}},
         date(1, 4, 2009), true},
        {"a daily penalty and no end date", {{date(1, 1, 2009), 10000, 0.1, 2, 1, L"", L"", {}}}, date(0, 0, 0), false},
    };
    const Calcs calcs;
    for (const SummaryCase& c : cases) {
        ComplexCalc calc = summary(c.entries, c.end, c.vat);
        ComplexCalc expected = summary(c.entries, c.end, c.vat);
        const SummaryTotals totals = compute_summary(expected, calcs);
        const Report report = make_summary_report(calc, calcs, context);
        const std::string html = report_html(report);
        const auto rows = cells_of(report_csv(report));
        ASSERT_EQ(rows.size(), expected.records.size() + 1) << c.what;
        EXPECT_EQ(rows[0].size(), 7u) << c.what;
        for (std::size_t i = 0; i < expected.records.size(); ++i) {
            const DebtRecord& r = expected.records[i];
            const auto& row = rows[i + 1];
            ASSERT_EQ(row.size(), 7u) << c.what;
            EXPECT_EQ(row[2], std::to_string(r.period_days)) << c.what;
            EXPECT_EQ(row[3], money(r.running_debt)) << c.what;
            // The formula starts with the debt net of VAT that bears the interest and ends with it.
            EXPECT_EQ(row[5].rfind(money(r.period_principal) + " × ", 0), 0u) << c.what << ": " << row[5];
            EXPECT_TRUE(row[5].ends_with(" = " + money(r.period_interest))) << c.what << ": " << row[5];
            EXPECT_NE(row[5].find(" / " + std::to_string(r.denom_days) + " = "), std::string::npos) << row[5];
            EXPECT_NE(html.find(money(r.running_debt)), std::string::npos) << c.what;
            EXPECT_EQ(row[6].find(to_utf8(r.doc_name)), 0u) << c.what << ": the document, quoted where it must be";
        }
        for (const double figure : {totals.total_interest, totals.total_debt, totals.debt_with_interest()})
            EXPECT_NE(html.find(cell_of(figure)), std::string::npos) << c.what << " " << money(figure);
        EXPECT_EQ(html.find("<№ 5>"), std::string::npos) << "texts are escaped";
        EXPECT_NE(html.find(c.vat ? "18.0%" : to_utf8(message_text(Message::VatDiscarded))), std::string::npos) << c.what;
        EXPECT_NE(html.find("holidays_ru.txt"), std::string::npos);
        EXPECT_NE(html.find("1993–2026"), std::string::npos);
    }
}

TEST_P(ReportTest, TheWorkedExampleReadsAsTheProgramShowsIt) {
    const Calcs calcs;
    ComplexCalc calc = summary({{date(1, 1, 2009), 1000, 10, 0, 365, L"", L"", {}}, {date(1, 4, 2009), -400, 10, 0, 365, L"", L"", {}}},
                               date(1, 7, 2009), false);
    const Report report = make_summary_report(calc, calcs, context);
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0][5], L"1000.00 × 10% × 90 / 365 = 24.66");
    EXPECT_EQ(report.rows[1][5], L"600.00 × 10% × 91 / 365 = 14.96");
    EXPECT_EQ(report.rows[1][1], L"1.7.2009");
    EXPECT_EQ(report.totals.back().second, L"639.62");
    EXPECT_EQ(report.heading[1].second, L"25.12.2026");
}

TEST_P(ReportTest, SimpleCalculationOfOnePeriod) {
    const Calcs calcs;
    SimpleCalc calc;
    calc.start_date = date(1, 1, 2009);
    calc.end_date = date(31, 1, 2009);
    calc.amount = 1000;
    calc.ymd_percent = 12;
    calc.nds_enable = true;
    calc.nds_percent = 18;
    SimpleCalc expected = calc;
    const SimpleCalcResult result = expected.compute(calcs);
    const Report report = make_simple_report(calc, calcs, context);
    const auto rows = cells_of(report_csv(report));
    const std::string csv = report_csv(report);
    for (const double figure : {calc.amount, result.vat, result.total})
        EXPECT_NE(csv.find(money(figure)), std::string::npos) << money(figure);
    EXPECT_NE(csv.find(money(calc.amount - result.vat) + " × 12% × 30 / 365 = " + money(result.interest)), std::string::npos)
        << csv;
    EXPECT_NE(report_html(report).find(cell_of(result.total)), std::string::npos);

    // Reversed dates compute nothing: the report says so instead of a figure.
    calc.start_date = date(1, 2, 2009);
    const Report reversed = make_simple_report(calc, calcs, context);
    EXPECT_NE(report_csv(reversed).find(to_utf8(message_text(Message::DatesReversed))), std::string::npos);
    EXPECT_EQ(reversed.totals[0].second, L"—");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportTest, ::testing::Values(0, 1));
