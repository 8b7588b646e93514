// tallimo-cli as a script sees it: the built executable run with arguments, its output, its exit
// status. Every run has its own registry file and temporary folder.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// New Year's Day and 8 March every year; Saturday 10 January 2009 made a working day.
constexpr const char* kHolidays = "ver=1\n[holidays]\n1.1.1990-2100\n8.3.1990-2100\n[workdays]\n10.1.2009-2009\n";
constexpr const char* kRates = "[cbr]\n7.75,8\n[nds]\n20,10\n";

// The summary calculation of two records: 1000 on 1.1.2009, a payment of 400 on 1.4.2009, both at
// 10 % a year over 365 days, computed to 1.7.2009.
std::string summary_file(const std::string& end_date)
{
    return "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\n"
           "end_date=" + end_date + "\ncount_recs=2\n"
           "date=1.1.2009\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=1000.000000\n"
           "doc_name=invoice\ndoc_number=12\ndoc_date=30.12.2008\ndoc_rem=\n"
           "date=1.4.2009\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=-400.000000\n"
           "doc_name=quittance\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n";
}

// 1000 with 18 % VAT inside, 12 % a year over 365 days, January 2009.
constexpr const char* kSimpleFile =
    "ver=1\nid_calc=SimpleCalc\nstart_date=1.1.2009\nend_date=31.1.2009\nid_percent=0\nymd_percent=12.000000\n"
    "denom_days=365\namount=1000.000000\nnds_enable=1\nnds_percent=18.000000\ncalc_first_day=0\n"
    "calc_Saturday=1\ncond=0\nenabled_calc_first_day=1\n";

// Working days of March 2009, first day counted.
constexpr const char* kDaysFile =
    "ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=1\ncalc_Saturday=1\n"
    "cond=4\nenabled_calc_first_day=1\n";

// A run that must fail, and a part of what it must say.
struct FailureCase {
    const char* name;
    Args args;
    const char* message;
};

class CliTest : public ::testing::Test {
protected:
    CliSandbox box;
    std::string holidays = box.write_file("holidays-test.txt", kHolidays);
    std::string rates = box.write_file("rates-test.txt", kRates);

    // Runs and expects success with nothing on standard error.
    std::string output(const Args& args)
    {
        const CliRun r = box.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    // Each run fails with status 1, nothing on standard output and one line on standard error.
    void expect_one_line_failures(const std::vector<FailureCase>& cases)
    {
        for (const FailureCase& c : cases) {
            const CliRun r = box.run(c.args);
            EXPECT_EQ(r.status, 1) << c.name;
            EXPECT_EQ(r.out, "") << c.name;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": one line: " << r.err;
        }
    }
};

Args with(Args args, const Args& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

struct JsonCase {
    const char* name;
    Args args;  // HOL and RATES stand for the test's own holidays and rates files
    const char* json;
};

class CliJsonTest : public CliTest {
protected:
    void check(const std::vector<JsonCase>& cases)
    {
        for (const JsonCase& c : cases) {
            Args args;
            for (const std::string& a : c.args)
                args.push_back(a == "HOL" ? holidays : a == "RATES" ? rates : a);
            EXPECT_EQ(output(with(args, {"--json"})), std::string(c.json) + "\n") << c.name;
        }
    }
};

TEST_F(CliJsonTest, DaysCountsByEveryMethodAndWeek)
{
    check({
        {"calendar days of 2009", {"days", "1.1.2009", "31.12.2009", "--no-holidays"}, R"({"days": 364})"},
        {"with the first day", {"days", "1.1.2009", "31.12.2009", "--first-day", "--no-holidays"}, R"({"days": 365})"},
        {"dates written YYYY-MM-DD", {"days", "2009-01-01", "2009-12-31", "--no-holidays"}, R"({"days": 364})"},
        {"American 360/30 takes 31 January to 1 February", {"days", "15.1.2009", "31.1.2009", "--method", "us360", "--no-holidays"}, R"({"days": 16})"},
        {"European 360/30 by its file code", {"days", "15.1.2009", "31.1.2009", "--method", "2", "--no-holidays"}, R"({"days": 15})"},
        {"working days of March 2009, weekends only", {"days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--no-holidays"}, R"({"days": 22})"},
        {"one day off a week", {"days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--one-day-off", "--no-holidays"}, R"({"days": 26})"},
        {"8 March on a Sunday makes Monday a day off", {"days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--holidays", "HOL"}, R"({"days": 21})"},
        {"days off of March 2009 with the holidays", {"days", "1.3.2009", "31.3.2009", "--method", "days-off", "--first-day", "--holidays", "HOL"}, R"({"days": 10})"},
        {"a Saturday made a working day is no day off", {"days", "1.1.2009", "31.1.2009", "--method", "3", "--holidays", "HOL"}, R"({"days": 8})"},
        {"the same month without the holidays file", {"days", "1.1.2009", "31.1.2009", "--method", "3", "--no-holidays"}, R"({"days": 9})"},
        {"reversed dates count nothing", {"days", "5.3.2009", "1.3.2009", "--no-holidays"}, R"({"days": 0})"},
        {"reversed calendar days with the first day", {"days", "5.3.2009", "1.3.2009", "--first-day", "--no-holidays"}, R"({"days": 1})"},
    });
}

TEST_F(CliJsonTest, SimpleCalculationFromItsOptionsAndTheRatesFile)
{
    const Args january = {"simple", "--from", "1.1.2009", "--to", "31.1.2009", "--no-holidays"};
    check({
        // The VAT part bears no interest; the total still holds it.
        {"1000 with 18 % VAT at 12 % a year", with(january, {"--amount", "1000", "--rate", "12", "--vat", "18"}),
         R"({"days": 30, "vat": 152.54237288135593, "interest": 8.358486185279776, "total": 1008.3584861852797, "denom_days": 365})"},
        {"100000 at 12 % a year", with(january, {"--amount", "100000", "--rate", "12"}),
         R"({"days": 30, "vat": 0, "interest": 986.3013698630137, "total": 100986.30136986301, "denom_days": 365})"},
        {"the year brought up to 360 days", with(january, {"--amount", "100000", "--rate", "12", "--denom", "359"}),
         R"({"days": 30, "vat": 0, "interest": 1000, "total": 101000, "denom_days": 360})"},
        {"2 % a month over 31 days", {"simple", "--amount", "50000", "--from", "1.1.2009", "--to", "1.2.2009", "--rate", "2", "--per", "month", "--no-holidays"},
         R"({"days": 31, "vat": 0, "interest": 1033.3333333333333, "total": 51033.333333333336, "denom_days": 30})"},
        {"a month of 32 days becomes 30", {"simple", "--amount", "50000", "--from", "1.1.2009", "--to", "1.2.2009", "--rate", "2", "--per", "month", "--denom", "32", "--no-holidays"},
         R"({"days": 31, "vat": 0, "interest": 1033.3333333333333, "total": 51033.333333333336, "denom_days": 30})"},
        {"0.1 % a day, whatever denominator is given", {"simple", "--amount", "10000", "--from", "1.1.2009", "--to", "11.1.2009", "--rate", "0.1", "--per", "day", "--denom", "5", "--no-holidays"},
         R"({"days": 10, "vat": 0, "interest": 100, "total": 10100, "denom_days": 1})"},
        {"the first refinancing rate of the rates file", with(january, {"--amount", "1000", "--rates", "RATES"}),
         R"({"days": 30, "vat": 0, "interest": 6.36986301369863, "total": 1006.3698630136986, "denom_days": 365})"},
        {"equal dates with the first day", {"simple", "--amount", "36500", "--from", "1.1.2009", "--to", "1.1.2009", "--rate", "10", "--first-day", "--no-holidays"},
         R"({"days": 1, "vat": 0, "interest": 10, "total": 36510, "denom_days": 365})"},
    });
}

TEST_F(CliJsonTest, VatAndStateTax)
{
    check({
        {"1180 at 18 %", {"vat", "1180", "--rate", "18"}, R"({"vat": 180, "without_vat": 1000})"},
        {"100 at 18 %", {"vat", "100", "--rate", "18"}, R"({"vat": 15.254237288135592, "without_vat": 84.74576271186442})"},
        {"the first VAT rate of the rates file", {"vat", "1000", "--rates", "RATES"}, R"({"vat": 166.66666666666669, "without_vat": 833.3333333333333})"},
        // Filed before 9 September 2024: the earlier scale, keys and figures as they have always been.
        {"state tax of nothing: the minimums", {"state-tax", "0", "--date", "8.9.2024"},
         R"({"arbitration": {"first_instance": 2000, "misprint": null, "appeal": 2000}, "general": {"first_instance": 400, "appeal": 2000}})"},
        {"200000: the misprint note not yet", {"state-tax", "200000", "--date", "8.9.2024"},
         R"({"arbitration": {"first_instance": 7000, "misprint": null, "appeal": 2000}, "general": {"first_instance": 5200, "appeal": 2000}})"},
        {"500000: the first instance with the misprint", {"state-tax", "500000", "--date", "8.9.2024"},
         R"({"arbitration": {"first_instance": 15000, "misprint": 13000, "appeal": 2000}, "general": {"first_instance": 8200, "appeal": 2000}})"},
        {"1000000, the last price with the misprint", {"state-tax", "1000000", "--date", "1.3.2009"},
         R"({"arbitration": {"first_instance": 25000, "misprint": 23000, "appeal": 2000}, "general": {"first_instance": 13200, "appeal": 2000}})"},
        {"the maximums, an individual payer", {"state-tax", "100000000", "--individual", "--date", "2024-09-08"},
         R"({"arbitration": {"first_instance": 200000, "misprint": null, "appeal": 2000}, "general": {"first_instance": 60000, "appeal": 100}})"},
    });
}

// Filed from 9 September 2024 on: the present fees with every complaint and the court order.
TEST_F(CliJsonTest, StateTaxSince9September2024)
{
    check({
        {"the first day of the new fees", {"state-tax", "1000000", "--date", "9.9.2024"},
         R"({"filing_date": "9.9.2024", )"
         R"("arbitration": {"first_instance": 55000, "misprint": null, "appeal": 30000, "cassation": 50000, "supreme_court": 80000, "court_order": 27500}, )"
         R"("general": {"first_instance": 25000, "appeal": 15000, "cassation": 20000, "supreme_court": 25000, "court_order": 12500}})"},
        {"the minimums for an individual, the court order at least 8000 in arbitration", {"state-tax", "0", "--individual", "--date", "2025-01-31"},
         R"({"filing_date": "31.1.2025", )"
         R"("arbitration": {"first_instance": 10000, "misprint": null, "appeal": 10000, "cassation": 20000, "supreme_court": 30000, "court_order": 8000}, )"
         R"("general": {"first_instance": 4000, "appeal": 3000, "cassation": 5000, "supreme_court": 7000, "court_order": 2000}})"},
        {"inside the bands", {"state-tax", "123456.78", "--date", "1.10.2024"},
         R"({"filing_date": "1.10.2024", )"
         R"("arbitration": {"first_instance": 11172.839, "misprint": null, "appeal": 30000, "cassation": 50000, "supreme_court": 80000, "court_order": 8000}, )"
         R"("general": {"first_instance": 4703.7034, "appeal": 15000, "cassation": 20000, "supreme_court": 25000, "court_order": 2351.8517}})"},
        {"the maximums", {"state-tax", "5000000000", "--date", "1.10.2024"},
         R"({"filing_date": "1.10.2024", )"
         R"("arbitration": {"first_instance": 10000000, "misprint": null, "appeal": 30000, "cassation": 50000, "supreme_court": 80000, "court_order": 5000000}, )"
         R"("general": {"first_instance": 900000, "appeal": 15000, "cassation": 20000, "supreme_court": 25000, "court_order": 450000}})"},
    });
}

// A record's texts reach the JSON as they stand in the file, in UTF-8, with what a JSON string
// cannot hold escaped: quotation marks, backslashes and control characters.
TEST_F(CliTest, JsonEscapesTheTextsOfTheRecords)
{
    std::string file = summary_file("1.7.2009");
    const std::string plain = "doc_name=invoice\n";
    file.replace(file.find(plain), plain.size(), "doc_name=Счёт \"№ 5\" \\ a\tb\x01\n");
    const std::string json = output({"open", box.write_file("texts.kbx", file), "--no-holidays", "--json"});
    EXPECT_NE(json.find(R"("doc_name": "Счёт \"№ 5\" \\ a\tb\u0001", )"), std::string::npos) << json;
}

// Every number of a summary's JSON is the shortest text that reads back as its value, as
// to_chars writes it (a whole one as the integer): amounts of whole hundredths of every size up
// to past 2^40 and of both signs, amounts with more decimals, and the interest and debts computed
// from them.
TEST_F(CliTest, JsonNumbersAreTheShortestTextsThatReadBack)
{
    std::mt19937_64 random(29);
    std::string file = "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\n"
                       "end_date=1.1.2031\ncount_recs=480\n";
    for (int i = 0; i < 480; ++i) {
        const double digits = std::pow(10.0, double(random() % 15));
        const double hundredths = double(random() % std::uint64_t(digits) + 1);
        const double amount = i % 3 == 2 ? hundredths / 1000 : (i % 5 == 4 ? -hundredths : hundredths) / 100;
        char record[200];
        std::snprintf(record, sizeof record,
                      "date=%d.%d.%d\nid_percent=0\nymd_percent=%.6f\ndenom_days=365\namount=%.6f\n"
                      "doc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n",
                      i % 28 + 1, i / 28 % 12 + 1, 2000 + i / 336 * 10 + i % 3, double(random() % 2000) / 100, amount);
        file += record;
    }
    const std::string json = output({"open", box.write_file("many.kbx", file), "--no-holidays", "--json"});
    const std::regex number(R"(: (-?[0-9][-+.0-9e]*))");
    int numbers = 0;
    for (std::sregex_iterator it(json.begin(), json.end(), number), end; it != end; ++it, ++numbers) {
        const std::string text = (*it)[1];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        char shortest[64];
        const bool whole = value == std::trunc(value) && std::fabs(value) < 9007199254740992.0;
        char* const last = whole ? std::to_chars(std::begin(shortest), std::end(shortest), std::int64_t(value)).ptr
                                 : std::to_chars(std::begin(shortest), std::end(shortest), value).ptr;
        ASSERT_EQ(text, std::string(shortest, last));
    }
    EXPECT_GT(numbers, 480 * 4);
}

// Without --date the claim is filed today where the user is, which is long after 9 September 2024.
TEST_F(CliTest, StateTaxWithoutADateTakesTheFeesInForceToday)
{
    const auto local_date = [] {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return std::to_string(tm.tm_mday) + "." + std::to_string(tm.tm_mon + 1) + "." + std::to_string(tm.tm_year + 1900);
    };
    const std::string before = local_date();
    const std::string json = output({"state-tax", "0", "--json"});
    const std::string after = local_date();
    const std::string figures =
        R"("arbitration": {"first_instance": 10000, "misprint": null, "appeal": 30000, "cassation": 50000, "supreme_court": 80000, "court_order": 8000}, )"
        R"("general": {"first_instance": 4000, "appeal": 15000, "cassation": 20000, "supreme_court": 25000, "court_order": 2000}})";
    const auto filed_on = [&](const std::string& date) { return R"({"filing_date": ")" + date + R"(", )" + figures + "\n"; };
    EXPECT_TRUE(json == filed_on(before) || json == filed_on(after)) << json;
}

TEST_F(CliJsonTest, OpenReadsEachKindOfCalculationFile)
{
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    const std::string no_end = box.write_file("no-end.kbx", summary_file("0.0.0"));
    const std::string simple = box.write_file("simple.kbx", kSimpleFile);
    const std::string days = box.write_file("days.kbx", kDaysFile);
    const std::string empty = box.write_file("empty.kbx",
        "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\nend_date=1.7.2009\ncount_recs=0\n");
    check({
        {"a summary calculation", {"open", summary, "--no-holidays"},
         R"({"kind": "ComplexCalc", "end_date": "1.7.2009", "records": [)"
         R"({"date": "1.1.2009", "amount": 1000, "id_percent": 0, "ymd_percent": 10, "denom_days": 365, "days": 90, "period_interest": 24.65753424657534, "running_debt": 1000, "doc_name": "invoice", "doc_number": "12", "doc_date": "30.12.2008", "doc_rem": ""}, )"
         R"({"date": "1.4.2009", "amount": -400, "id_percent": 0, "ymd_percent": 10, "denom_days": 365, "days": 91, "period_interest": 14.958904109589042, "running_debt": 600, "doc_name": "quittance", "doc_number": "", "doc_date": "0.0.0", "doc_rem": ""}], )"
         R"("total_interest": 39.61643835616438, "total_debt": 600, "debt_with_interest": 639.6164383561644, "end_date_ok": true})"},
        {"without an end date the last period is empty and the file cannot be saved as it is", {"open", no_end, "--no-holidays"},
         R"({"kind": "ComplexCalc", "end_date": "0.0.0", "records": [)"
         R"({"date": "1.1.2009", "amount": 1000, "id_percent": 0, "ymd_percent": 10, "denom_days": 365, "days": 90, "period_interest": 24.65753424657534, "running_debt": 1000, "doc_name": "invoice", "doc_number": "12", "doc_date": "30.12.2008", "doc_rem": ""}, )"
         R"({"date": "1.4.2009", "amount": -400, "id_percent": 0, "ymd_percent": 10, "denom_days": 365, "days": 0, "period_interest": 0, "running_debt": 600, "doc_name": "quittance", "doc_number": "", "doc_date": "0.0.0", "doc_rem": ""}], )"
         R"("total_interest": 24.65753424657534, "total_debt": 600, "debt_with_interest": 624.6575342465753, "end_date_ok": false})"},
        {"a summary calculation without records", {"open", empty, "--no-holidays"},
         R"({"kind": "ComplexCalc", "end_date": "1.7.2009", "records": [], "total_interest": 0, "total_debt": 0, "debt_with_interest": 0, "end_date_ok": true})"},
        {"a simple calculation", {"open", simple, "--no-holidays"},
         R"({"kind": "SimpleCalc", "days": 30, "interest": 8.358486185279776, "total": 1008.3584861852797})"},
        {"a days calculation counts with the holidays", {"open", days, "--holidays", "HOL"}, R"({"kind": "DaysCalc", "days": 21})"},
    });
}

// Money as the reports and the panes write it in the language (English groups with commas), dates
// day first with two digits.
TEST_F(CliTest, TextShowsLabelsAndMoneyWithTwoDecimals)
{
    EXPECT_EQ(output({"days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--no-holidays"}),
              "Number of days  22\n");
    EXPECT_EQ(output({"vat", "1180", "--rate", "18"}),
              "VAT rate, %                      18.00\n"
              "VAT amount, Rbl                 180.00\n"
              "Debt amount without VAT, Rbl  1,000.00\n");
    EXPECT_EQ(output({"simple", "--amount", "1000", "--from", "1.1.2009", "--to", "31.1.2009", "--rate", "12", "--vat", "18",
                      "--no-holidays"}),
              "Days                                   30\n"
              "VAT amount, Rbl                    152.54\n"
              "Total interest                       8.36\n"
              "Total debt amount with interest  1,008.36\n"
              "Denominator                           365\n");
    EXPECT_EQ(output({"state-tax", "500000", "--date", "8.9.2024"}),
              "State tax\n"
              "Court of arbitration state tax amount, Rbl\n"
              "  First instance *  15,000.00\n"
              "  Cassation/appeal   2,000.00\n"
              "  * With misprint calculation: 13,000.00\n"
              "Court of general jurisdiction state tax amount, Rbl\n"
              "  First instance    8,200.00\n"
              "  Cassation/appeal  2,000.00\n");
    EXPECT_EQ(output({"state-tax", "1000000", "--date", "9.9.2024"}),
              "State tax\n"
              "Filing date  09.09.2024\n"
              "Court of arbitration state tax amount, Rbl\n"
              "  First instance            55,000.00\n"
              "  Appeal                    30,000.00\n"
              "  Cassation                 50,000.00\n"
              "  Cassation, Supreme Court  80,000.00\n"
              "  Court order               27,500.00\n"
              "Court of general jurisdiction state tax amount, Rbl\n"
              "  First instance            25,000.00\n"
              "  Appeal                    15,000.00\n"
              "  Cassation                 20,000.00\n"
              "  Cassation, Supreme Court  25,000.00\n"
              "  Court order               12,500.00\n");
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    EXPECT_EQ(output({"open", summary, "--no-holidays"}),
              "Summary calculation\n"
              "Calc end day  01.07.2009\n"
              "      Date    Amount  Rate            Denominator  Days  Interest      Debt  Document\n"
              "01.01.2009  1,000.00  10.00 per year          365    90     24.66  1,000.00  invoice 12 30.12.2008\n"
              "01.04.2009   -400.00  10.00 per year          365    91     14.96    600.00  quittance\n"
              "Interest amount             39.62\n"
              "Debt amount                600.00\n"
              "Debt amount with interest  639.62\n");
    const std::string no_end = box.write_file("no-end.kbx", summary_file("0.0.0"));
    EXPECT_NE(output({"open", no_end, "--no-holidays"}).find("Calculation end date must be greater last date of debt\n"),
              std::string::npos);
}

// A column is as wide as its widest figure, which may be a payment's: the amounts line up at
// their right edge under a payment larger than every debt.
TEST_F(CliTest, TableColumnsAreAsWideAsTheirWidestFigure)
{
    std::string file = summary_file("1.7.2009");
    file.replace(file.find("amount=-400.000000"), 18, "amount=-123456.780000");
    EXPECT_EQ(output({"open", box.write_file("payment.kbx", file), "--no-holidays"}),
              "Summary calculation\n"
              "Calc end day  01.07.2009\n"
              "      Date       Amount  Rate            Denominator  Days   Interest         Debt  Document\n"
              "01.01.2009     1,000.00  10.00 per year          365    90      24.66     1,000.00  invoice 12 30.12.2008\n"
              "01.04.2009  -123,456.78  10.00 per year          365    91  -3,053.03  -122,456.78  quittance\n"
              "Interest amount              -3,028.37\n"
              "Debt amount                -122,456.78\n"
              "Debt amount with interest  -125,485.15\n");
}

TEST_F(CliTest, TextsFollowTheStoredLanguageOrLang)
{
    struct Case {
        const char* name;
        int stored_lang;
        Args args;
        const char* expected;
    };
    std::string share = summary_file("1.7.2009");
    share.replace(share.find("id_percent=0\nymd_percent=10.000000\ndenom_days=365"), 49, "id_percent=2\nymd_percent=8.500000\ndenom_days=300");
    const std::string share_file = box.write_file("share.kbx", share);
    const std::vector<Case> cases = {
        {"stored Russian", 1, {"days", "1.3.2009", "31.3.2009", "--no-holidays"}, "Количество дней  30\n"},
        {"a share of the key rate in Russian", 0, {"open", share_file, "--no-holidays", "--lang=ru"}, "  1/300 от 8,5%  "},
        {"--lang en over stored Russian", 1, {"days", "1.3.2009", "31.3.2009", "--no-holidays", "--lang", "en"}, "Number of days  30\n"},
        {"--lang ru before the command", 0, {"--lang", "ru", "days", "1.3.2009", "31.3.2009", "--no-holidays"}, "Количество дней  30\n"},
        {"the misprint note in Russian", 0, {"state-tax", "500000", "--date", "1.3.2009", "--lang=ru"},
         "  * С учётом опечатки: 13\u00A0000,00\n"},
        {"the fees of 2024 in Russian", 0, {"state-tax", "1000000", "--individual", "--date", "9.9.2024", "--lang=ru"},
         "Дата подачи  09.09.2024\n"},
        {"a complaint to the Supreme Court in Russian", 0, {"state-tax", "1000000", "--individual", "--date", "9.9.2024", "--lang=ru"},
         "  Кассация в Верховный Суд   7\u00A0000,00\n  Судебный приказ           12\u00A0500,00\n"},
    };
    for (const Case& c : cases) {
        box.store_settings(c.stored_lang, 0);
        EXPECT_NE(output(c.args).find(c.expected), std::string::npos) << c.name;
    }
}

// An interest that overflows and a VAT rate of -100 that divides by zero give no figure: the
// command says which result it cannot give, in the running language, and prints nothing else.
TEST_F(CliTest, ResultsThatAreNotFiniteAreRefused)
{
    const std::string overflowing_summary = box.write_file("overflow.kbx",
        "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\nend_date=1.1.2021\n"
        "count_recs=1\ndate=1.1.2020\nid_percent=0\nymd_percent=1e300\ndenom_days=365\namount=1e308\n"
        "doc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n");
    const std::string vat_minus_100 = box.write_file("vat.kbx",
        "ver=1\nid_calc=SimpleCalc\nstart_date=1.1.2009\nend_date=31.1.2009\nid_percent=0\nymd_percent=12.000000\n"
        "denom_days=365\namount=1000.000000\nnds_enable=1\nnds_percent=-100.000000\ncalc_first_day=0\n"
        "calc_Saturday=1\ncond=0\nenabled_calc_first_day=1\n");
    const Args huge_simple = {"simple", "--amount", "1e308", "--from", "1.1.2020", "--to", "1.1.2021", "--rate", "1e300", "--no-holidays"};
    const Args simple = {"simple", "--amount", "1000", "--from", "1.1.2020", "--to", "1.1.2021", "--rate", "10", "--no-holidays"};
    const std::vector<FailureCase> cases = {
        {"an interest that overflows", huge_simple, "Total interest is not a finite number"},
        {"the same in JSON", with(huge_simple, {"--json"}), "Total interest is not a finite number"},
        {"a VAT rate of -100 in the simple calculation", with(simple, {"--vat", "-100"}), "VAT amount, Rbl is not a finite number"},
        {"a VAT rate of -100", {"vat", "1000", "--rate", "-100"}, "VAT amount, Rbl is not a finite number"},
        {"a VAT that overflows", {"vat", "1e308", "--rate", "-99.9999999999"}, "VAT amount, Rbl is not a finite number"},
        {"a summary file whose interest overflows", {"open", overflowing_summary, "--no-holidays"}, "is not a finite number"},
        {"a simple file with a VAT rate of -100", {"open", vat_minus_100, "--no-holidays", "--json"}, "is not a finite number"},
        {"in Russian", {"vat", "1000", "--rate", "-100", "--lang", "ru"},
         "Сумма НДС, руб — не конечное число: при вычислении произошло переполнение или деление на ноль"},
    };
    expect_one_line_failures(cases);
    // The state tax is capped, so the largest price still has its figures.
    const CliRun capped = box.run({"state-tax", "1e308", "--date", "1.1.2020", "--json"});
    EXPECT_EQ(capped.status, 0) << capped.err;
    EXPECT_NE(capped.out.find(R"("first_instance": 200000)"), std::string::npos) << capped.out;
}

// A command that fails writes nothing, not even over the file it read; and what it writes opens
// again, whatever the rates file held.
TEST_F(CliTest, AFailingCommandWritesNothingAndItsFilesOpenAgain)
{
    const auto contents = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string near_limit_text =
        "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\nend_date=1.1.2021\n"
        "count_recs=1\ndate=1.1.2020\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=1.7e308\n"
        "doc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n";
    const std::string near_limit = box.write_file("claim.kbx", near_limit_text);
    const std::string key_rates = box.write_file("key-rates.txt", "[key_rate]\n1.1.2008 10\n1.3.2009 nan\n1.4.2009 inf\n");
    const CliRun filled = box.run({"fill-key-rate", near_limit, "--output", near_limit, "--rates", key_rates, "--no-holidays"});
    EXPECT_EQ(filled.status, 1);
    EXPECT_NE(filled.err.find("is not a finite number"), std::string::npos) << filled.err;
    EXPECT_EQ(contents(near_limit), near_limit_text);

    const fs::path report = box.folder() / "claim.html";
    const std::string reported_file = box.write_file("reported.kbx", near_limit_text);
    const CliRun reported = box.run({"open", reported_file, "--no-holidays", "--report", "html", "--output", report.string()});
    EXPECT_EQ(reported.status, 1);
    EXPECT_FALSE(fs::exists(report));

    // The key rates that are no numbers are passed over: the filled file holds 10 % and opens.
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    output({"fill-key-rate", summary, "--output", summary, "--rates", key_rates, "--no-holidays"});
    EXPECT_EQ(contents(summary).find("nan"), std::string::npos);
    EXPECT_EQ(contents(summary).find("inf"), std::string::npos);
    output({"open", summary, "--no-holidays"});
}

TEST_F(CliTest, BadInputFailsWithOneClearLine)
{
    const std::string folder = box.folder().string();
    const std::string missing = (box.folder() / "missing.kbx").string();
    const std::string bad_format = box.write_file("bad.kbx", "ver=1\nid_calc=DaysCalc\nstart_date=x\n");
    const std::string version_2 = box.write_file("v2.kbx", "ver=2\nid_calc=DaysCalc\n");
    const std::string other_kind = box.write_file("other.kbx", "ver=1\nid_calc=Other\n");
    const std::string reversed = box.write_file("reversed.kbx",
        "ver=1\nid_calc=SimpleCalc\nstart_date=2.2.2009\nend_date=1.2.2009\nid_percent=0\nymd_percent=12.000000\n"
        "denom_days=365\namount=1000.000000\nnds_enable=0\nnds_percent=18.000000\ncalc_first_day=0\ncalc_Saturday=1\ncond=0\n"
        "enabled_calc_first_day=1\n");
    const std::string blank_line = box.write_file("blank.txt", std::string(kHolidays) + "\n");
    const std::string version_2_holidays = box.write_file("v2.txt", "ver=2\n[holidays]\n");
    const std::string workday_years = box.write_file("years.txt", "ver=1\n[holidays]\n[workdays]\n10.1.2009-2010\n");
    const Args march = {"days", "1.3.2009", "31.3.2009"};
    const Args simple = {"simple", "--amount", "1000", "--from", "1.1.2009", "--to", "1.2.2009", "--no-holidays"};
    const std::vector<FailureCase> cases = {
        {"a date that is no day", {"days", "29.2.2009", "1.3.2009", "--no-holidays"}, "not a date for START: 29.2.2009"},
        {"a date in another form", {"days", "1.3.2009", "03/31/2009", "--no-holidays"}, "not a date for END: 03/31/2009"},
        {"a decimal comma", with(simple, {"--rate", "12,5"}), "not a number for --rate: 12,5"},
        {"an amount that is text", {"vat", "many", "--rate", "18"}, "not a number for AMOUNT: many"},
        {"an infinite price", {"state-tax", "inf"}, "not a number for PRICE: inf"},
        {"a filing date that is no day", {"state-tax", "100", "--date", "31.2.2024"}, "not a date for --date: 31.2.2024"},
        // A date is read whole: a year written with two digits is no year of the first century.
        {"a filing date of a two-digit year", {"state-tax", "1000000", "--date", "24-09-09"}, "not a date for --date: 24-09-09"},
        {"the same without leading zeros", {"state-tax", "1000000", "--date", "24-9-9"}, "not a date for --date: 24-9-9"},
        {"a fractional denominator", with(simple, {"--denom", "365.5"}), "not a whole number for --denom: 365.5"},
        {"an unknown method", with(march, {"--method", "banking", "--no-holidays"}), "unknown day-count method: banking"},
        {"a method code out of range", with(march, {"--method", "5", "--no-holidays"}), "unknown day-count method: 5"},
        {"an unknown rate kind", with(simple, {"--per", "week"}), "unknown rate kind: week"},
        {"an unknown law", with(march, {"--law", "eu"}), "unknown law: eu"},
        {"an unknown language", with(march, {"--lang", "de", "--no-holidays"}), "unknown language: de"},
        {"a missing calculation file", {"open", missing, "--no-holidays"}, "Can't open file: "},
        {"a folder as calculation file", {"open", folder, "--no-holidays"}, "is a folder, not a file"},
        {"a damaged calculation file", {"open", bad_format, "--no-holidays"}, "Wrong file format: "},
        {"a calculation file of version 2", {"open", version_2, "--no-holidays"}, "Wrong file version: "},
        {"no calculation of a known kind", {"open", other_kind, "--no-holidays"}, "Wrong Calculation ID: "},
        {"a simple calculation file with reversed dates", {"open", reversed, "--no-holidays"},
         "Create debt date greater discharge of debt date"},
        {"reversed dates of a simple calculation", {"simple", "--amount", "1000", "--from", "2.2.2009", "--to", "1.2.2009", "--no-holidays"},
         "Create debt date greater discharge of debt date"},
        {"a missing holidays file", with(march, {"--holidays", missing}), "Can't open holidays file: "},
        {"a folder as holidays file", with(march, {"--holidays", folder}), "Can't open holidays file: "},
        {"a blank line in the holidays file", with(march, {"--holidays", blank_line}), "Holidays file has wrong format: "},
        {"a holidays file of version 2", with(march, {"--holidays", version_2_holidays}), "Wrong version holidays file format: "},
        {"a moved working day of two years", with(march, {"--holidays", workday_years}),
         "In section 'workdays' every work day mast have only one year"},
        {"a missing rates file", {"vat", "1180", "--rates", missing}, "Can't open rates file: "},
        {"a rates file without VAT rates", {"vat", "1180", "--rates", box.write_file("cbr-only.txt", "[cbr]\n13\n")},
         "the rates file lists no VAT rate"},
        {"a Russian message for a Russian user", {"open", bad_format, "--no-holidays", "--lang", "ru"}, "Неверный формат файла: "},
    };
    expect_one_line_failures(cases);
}

TEST_F(CliTest, UsageErrorsShowTheUsage)
{
    const std::vector<FailureCase> cases = {
        {"no command", {}, "no command given"},
        {"an unknown command", {"interest"}, "unknown command: interest"},
        {"an unknown option", {"days", "1.3.2009", "31.3.2009", "--fast"}, "unknown option for days: --fast"},
        {"an option of another command", {"vat", "1180", "--individual"}, "unknown option for vat: --individual"},
        {"a missing date", {"days", "1.3.2009"}, "END is missing"},
        {"an extra argument", {"state-tax", "100", "200"}, "unexpected argument: 200"},
        {"a missing amount", {"simple", "--from", "1.1.2009", "--to", "1.2.2009"}, "--amount is missing"},
        {"a missing option value", {"vat", "1180", "--rate"}, "--rate needs a value"},
        {"a missing filing date", {"state-tax", "100", "--date"}, "--date needs a value"},
        {"a value given to a flag", {"state-tax", "100", "--json=yes"}, "unexpected argument: --json=yes"},
        {"an option given twice", {"vat", "1180", "--rate", "18", "--rate", "20"}, "--rate is given twice"},
        {"a holidays file and none", {"days", "1.3.2009", "31.3.2009", "--holidays", "h.txt", "--no-holidays"},
         "--holidays and --no-holidays cannot be used together"},
    };
    for (const FailureCase& c : cases) {
        const CliRun r = box.run(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << c.name;
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    for (const Args& args : {Args{"--help"}, Args{"days", "--help"}}) {
        const std::string help = output(args);
        for (const char* part : {"days START END", "simple --amount", "open FILE.kbx", "state-tax PRICE", "vat AMOUNT",
                                 "--holidays FILE", "--rates FILE", "--json", "--lang", "Exit status"})
            EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(output({"--version"}).rfind("tallimo-cli ", 0), 0u);
}

#ifdef TALLIMO_WINDOWED_PATH
// The windowed program answers its help and version on the terminal and opens no window (nor
// a "Can't open file" box for "--help"); an option it does not know is refused with the usage.
TEST_F(CliTest, TheWindowedProgramAnswersHelpAndVersionWithoutAWindow)
{
    const fs::path tallimo = TALLIMO_WINDOWED_PATH;
    const CliRun help = box.run_program(tallimo, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tallimo [FILE.kbx]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("tallimo-cli --help"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const CliRun version = box.run_program(tallimo, {"claim.kbx", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tallimo " TALLIMO_VERSION "\n");
    box.store_settings(1, 0);
    EXPECT_EQ(box.run_program(tallimo, {"-h"}).out.rfind("Использование: tallimo [ФАЙЛ.kbx]", 0), 0u);
    box.store_settings(0, 0);
    // Refused once Qt has taken its own options: on its offscreen platform, with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const CliRun unknown = box.run_program(tallimo, {"--bogus", "claim.kbx"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("tallimo: unknown option --bogus\n\nUsage: tallimo"), std::string::npos) << unknown.err;
}
#endif

// The files the program itself loads lie beside its executable, chosen by the stored law setting
// or --law; here in a copy of the executable with files of the test's own.
TEST_F(CliTest, DataFilesBesideTheExecutableFollowTheLaw)
{
    const fs::path bin = box.folder() / "bin";
    fs::create_directory(bin);
    const fs::path program = bin / "tallimo-cli";
    fs::copy_file(cli_program(), program);
    box.write_file("bin/holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n");
    box.write_file("bin/holidays_ru.txt", kHolidays);
    box.write_file("bin/rate.txt", "[cbr]\n12\n[nds]\n18\n");
    box.write_file("bin/rate_ru.txt", kRates);

    struct Case {
        const char* name;
        int russian_law;
        Args args;
        const char* json;
    };
    const Args march = {"days", "1.3.2009", "31.3.2009", "--method", "working", "--first-day", "--json"};
    const std::vector<Case> cases = {
        {"general law: holidays.txt", 0, march, R"({"days": 22})"},
        {"Russian law: holidays_ru.txt with 8 March", 1, march, R"({"days": 21})"},
        {"--law ru over the stored general law", 0, with(march, {"--law", "ru"}), R"({"days": 21})"},
        {"--law general over the stored Russian law", 1, with(march, {"--law", "general"}), R"({"days": 22})"},
        {"the VAT rate of rate.txt", 0, {"vat", "1180", "--json"}, R"({"vat": 180, "without_vat": 1000})"},
        {"the VAT rate of rate_ru.txt", 1, {"vat", "1180", "--json"}, R"({"vat": 196.66666666666669, "without_vat": 983.3333333333333})"},
    };
    for (const Case& c : cases) {
        box.store_settings(0, c.russian_law);
        const CliRun r = box.run_program(program, c.args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, std::string(c.json) + "\n") << c.name;
    }

    // Without a rates file the program takes its built-in lists, 12 % and 18 % VAT.
    fs::remove(bin / "rate.txt");
    box.store_settings(0, 0);
    EXPECT_EQ(box.run_program(program, {"vat", "1180", "--json"}).out, "{\"vat\": 180, \"without_vat\": 1000}\n");
}

// The files shipped beside the built executables give the same figures found by default as named
// explicitly, whatever they hold.
TEST_F(CliTest, ShippedDataFilesAreFoundByDefault)
{
    const fs::path bin = TALLIMO_BIN_DIR;
    for (const char* name : {"holidays.txt", "holidays_ru.txt", "rate.txt", "rate_ru.txt"})
        if (!fs::exists(bin / name))
            GTEST_SKIP() << name << " is not beside the executable";
    for (const auto& [law, suffix] : {std::pair{"ru", "_ru"}, std::pair{"general", ""}}) {
        const std::string holidays_file = (bin / (std::string("holidays") + suffix + ".txt")).string();
        const std::string rates_file = (bin / (std::string("rate") + suffix + ".txt")).string();
        const Args year = {"days", "1.1.2020", "31.12.2020", "--method", "working", "--first-day", "--json", "--law", law};
        EXPECT_EQ(output(year), output(with(year, {"--holidays", holidays_file}))) << law;
        const Args simple = {"simple", "--amount", "1000", "--from", "1.1.2020", "--to", "1.7.2020", "--json", "--law", law};
        EXPECT_EQ(output(simple), output(with(simple, {"--rates", rates_file}))) << law;
        const Args vat = {"vat", "1000", "--json", "--law", law};
        EXPECT_EQ(output(vat), output(with(vat, {"--rates", rates_file}))) << law;
    }
}

}  // namespace

// The test's own table: 10 % from 1.1.2009, 12 % from 1.3.2009, no interest in May 2009. Worked out
// by hand for the summary of summary_file: 58 days at 10 % and 32 at 12 % on 1000, then 29 and 31
// days at 12 % on 600 around the moratorium, over 365 days: 38.25 of interest, 638.25 in all.
TEST_F(CliTest, FillKeyRateWritesAnOrdinaryCalculationFile)
{
    const std::string dated = box.write_file("dated-rates.txt",
        "[cbr]\n12,10\n[key_rate]\n1.1.2009 10\n1.3.2009 12\n[moratorium]\n1.5.2009 31.5.2009\n");
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    const std::string filled = (box.folder() / "filled.kbx").string();
    const Args fill{"fill-key-rate", summary, "--output", filled, "--rates", dated, "--no-holidays", "--json"};
    const std::string report = output(fill);
    EXPECT_NE(report.find(R"("inserted": 3)"), std::string::npos) << report;
    const std::string opened = output({"open", filled, "--no-holidays"});
    EXPECT_NE(opened.find("638.25"), std::string::npos) << opened;

    // Running it again over its own output replaces what it inserted: the same bytes.
    const auto contents = [&] {
        std::ifstream file(filled, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string first = contents();
    output({"fill-key-rate", filled, "--output", filled, "--rates", dated, "--no-holidays"});
    EXPECT_EQ(contents(), first);

    // Without the moratorium May bears interest too.
    const std::string no_moratorium = output(with(fill, {"--no-moratorium"}));
    EXPECT_NE(no_moratorium.find(R"("inserted": 1)"), std::string::npos) << no_moratorium;
    // A moratorium of one day opens the day before it and ends on it.
    const std::string one_day = output(with(fill, {"--moratorium", "2.2.2009", "2.2.2009"}));
    EXPECT_NE(one_day.find(R"("inserted": 3)"), std::string::npos) << one_day;
}

// A span past what the shipped data files vouch for (the key rate confirmed to 23.10.2026, the
// transfers of days off to 2027) is told on standard error beside the figures, with exit code 0;
// a span they cover is not.
TEST_F(CliTest, ASpanPastTheShippedDataIsToldOnStandardError)
{
    const auto summary_of_2026 = [](const std::string& end) {
        std::string text = summary_file(end);
        for (const auto& [from, to] : {std::pair{"date=1.1.2009", "date=1.1.2026"}, std::pair{"date=1.4.2009", "date=1.4.2026"}})
            text.replace(text.find(from), std::string(from).size(), to);
        return text;
    };
    const std::string filled = (box.folder() / "filled.kbx").string();
    const CliRun late = box.run({"fill-key-rate", box.write_file("late.kbx", summary_of_2026("31.12.2026")), "--output", filled,
                                 "--law", "ru"});
    EXPECT_EQ(late.status, 0);
    EXPECT_EQ(late.err, "tallimo-cli: The key rate after 23.10.2026 is taken as 14%: add the Bank of Russia's later decisions in "
                        "Calculation > Service\n");
    const CliRun opened = box.run({"open", filled, "--law", "ru"});
    EXPECT_EQ(opened.status, 0);
    EXPECT_NE(opened.err.find("The key rate after 23.10.2026"), std::string::npos) << opened.err;
    const CliRun days = box.run({"days", "1.12.2027", "31.1.2028", "--method", "working", "--law", "ru"});
    EXPECT_EQ(days.status, 0);
    EXPECT_NE(days.err.find("Days off after 2027 are counted without transfers"), std::string::npos) << days.err;

    output({"fill-key-rate", box.write_file("covered.kbx", summary_of_2026("23.10.2026")), "--output", filled, "--law", "ru"});
    output({"days", "1.1.2027", "31.12.2027", "--method", "working", "--law", "ru"});
    output({"days", "1.1.2028", "31.1.2028", "--method", "calendar", "--law", "ru"});
}

TEST_F(CliTest, FillKeyRateRefusesWhatItCannotFill)
{
    const std::string dated = box.write_file("dated-rates.txt", "[key_rate]\n1.1.2009 10\n");
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    std::string early_text = summary_file("1.7.2009");
    early_text.replace(early_text.find("date=1.1.2009"), 13, "date=1.12.2008");
    const std::string early = box.write_file("early.kbx", early_text);
    const std::string simple = box.write_file("simple.kbx", kSimpleFile);
    const std::string out = (box.folder() / "out.kbx").string();
    struct Case {
        const char* what;
        Args args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"another kind of calculation", {simple}, 1, "not a summary calculation"},
        {"a start before the table", {early}, 1, "starts before the first key rate"},
        {"an unknown kind", {summary, "--kind", "1/0"}, 1, "unknown kind: 1/0"},
        {"a kind of zero", {summary, "--kind", "0"}, 1, "unknown kind: 0"},
        {"an unknown denominator", {summary, "--denom", "360"}, 1, "unknown denominator: 360"},
        {"a moratorium that ends before it begins", {summary, "--moratorium", "2.2.2009", "1.2.2009"}, 1, "ends before"},
        {"a moratorium with one date", {summary, "--moratorium", "2.2.2009"}, 2, "--moratorium needs a value"},
        {"a moratorium and none", {summary, "--moratorium", "1.2.2009", "2.2.2009", "--no-moratorium"}, 2, "cannot be used together"},
    };
    for (const Case& c : cases) {
        const CliRun r = box.run(with(with({"fill-key-rate"}, c.args), {"--output", out, "--rates", dated, "--no-holidays"}));
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
    const CliRun missing_folder = box.run({"fill-key-rate", summary, "--output", (box.folder() / "gone" / "out.kbx").string(), "--rates", dated,
                                           "--no-holidays"});
    EXPECT_EQ(missing_folder.status, 1);
    EXPECT_NE(missing_folder.err.find("Can't open file"), std::string::npos) << missing_folder.err;
}

// Reports in batch: each format written whole, the figures the program computes, nothing written
// for a damaged file.
TEST_F(CliTest, OpenWritesTheCalculationAsAReport)
{
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    const auto contents = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    for (const char* format : {"html", "csv", "pdf", "odt"}) {
        const fs::path report = box.folder() / (std::string("report.") + format);
        output({"open", summary, "--no-holidays", "--report", format, "--output", report.string()});
        const std::string written = contents(report);
        ASSERT_FALSE(written.empty()) << format;
        if (std::string(format) == "pdf" || std::string(format) == "odt") {
            EXPECT_EQ(written.rfind(std::string(format) == "pdf" ? "%PDF-" : "PK", 0), 0u) << format;
            continue;
        }
        EXPECT_NE(written.find("1,000.00 × 90 × 10% / 365\u00A0=\u00A024.66"), std::string::npos) << format;
        EXPECT_NE(written.find("600.00 × 91 × 10% / 365\u00A0=\u00A014.96"), std::string::npos) << format;
        if (std::string(format) == "html") {
            EXPECT_NE(written.find("639.62"), std::string::npos);
        } else {
            EXPECT_NE(written.find(",14.96\r\n"), std::string::npos) << "the interest a number of its own";
        }
    }
    std::string damaged_text = summary_file("1.7.2009");
    damaged_text.replace(damaged_text.find("count_recs=2"), 12, "count_recs=x");
    const std::string damaged = box.write_file("damaged.kbx", damaged_text);
    const fs::path report = box.folder() / "damaged.html";
    const CliRun r = box.run({"open", damaged, "--no-holidays", "--report", "html", "--output", report.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Wrong file format"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(report));
    const CliRun days = box.run({"open", box.write_file("days.kbx", kDaysFile), "--no-holidays", "--report", "csv",
                                 "--output", (box.folder() / "days.csv").string()});
    EXPECT_EQ(days.status, 1);
    EXPECT_EQ(box.run({"open", summary, "--report", "html"}).status, 2) << "a report needs its --output";
    EXPECT_EQ(box.run({"open", summary, "--report", "doc", "--output", "x"}).status, 1);
}

// Drawing a PDF starts Qt, which takes the numeric locale from the environment; the figures the
// command prints afterwards are those of the language all the same: the English text and the
// JSON keep their decimal point under a Russian locale, the Russian text its comma.
TEST_F(CliTest, FiguresAfterAPdfKeepTheDecimalPointUnderARussianLocale)
{
    const fs::path locales = box.folder() / "locales";
    fs::create_directories(locales);
    const std::string make_locale = "localedef -i ru_RU -f UTF-8 '" + (locales / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(make_locale.c_str()) != 0)
        GTEST_SKIP() << "no Russian locale can be made here";
    setenv("LOCPATH", locales.c_str(), 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const std::string summary = box.write_file("summary.kbx", summary_file("1.7.2009"));
    const std::string pdf = (box.folder() / "report.pdf").string();
    const auto run = [&](std::vector<std::string> form) {
        Args args = {"open", summary, "--no-holidays", "--report", "pdf", "--output", pdf};
        args.insert(args.end(), form.begin(), form.end());
        const CliRun r = box.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::string english = run({"--lang", "en"}), json = run({"--lang", "en", "--json"}), russian = run({"--lang", "ru"});
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    EXPECT_NE(english.find("Debt amount with interest  639.62\n"), std::string::npos) << english;
    EXPECT_NE(json.find("\"debt_with_interest\": 639.6"), std::string::npos) << json;
    EXPECT_EQ(json.find("639,6"), std::string::npos) << json;
    EXPECT_NE(russian.find("639,62\n"), std::string::npos) << russian;
}
