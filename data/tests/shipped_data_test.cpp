// The data files shipped beside the executables: the Russian calendar gives the official working
// days and days off of every month it covers, and every file loads without a message under both
// law settings.
#include "calendar/calcs.h"
#include "calendar/tests/data_file_fixture.h"
#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "rates/rate_tables.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::filesystem::path kReference = TALLIMO_REFERENCE_DIR;
const std::filesystem::path kBin = TALLIMO_BIN_DIR;

std::vector<std::vector<std::string>> read_csv(const std::filesystem::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

CalcDate date(int day, int month, int year) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

// The official days off of the production calendar: every Saturday and Sunday not made a working
// day, and every public holiday and day made off by decree.
class ProductionCalendar {
public:
    explicit ProductionCalendar(const std::filesystem::path& csv) {
        for (const auto& row : read_csv(csv)) {
            const auto key = std::make_tuple(std::stoi(row[0]), std::stoi(row[1]), std::stoi(row[2]));
            years_.insert(std::get<0>(key));
            if (row[3] == "working_day")
                working_.insert(key);
            else if (row[3] == "holiday" || row[3] == "extra_day_off")
                off_.insert(key);
        }
    }

    bool day_off(int day, int month, int year) const {
        const auto key = std::make_tuple(year, month, day);
        const int weekday = day_of_week(date(day, month, year));
        return off_.count(key) || ((weekday == 0 || weekday == 6) && !working_.count(key));
    }

    int days_off(int month, int year) const {
        int n = 0;
        for (int day = 1; day <= days_in_month(year, month); ++day)
            n += day_off(day, month, year);
        return n;
    }

    int first_year() const { return *years_.begin(); }
    int last_year() const { return *years_.rbegin(); }

private:
    std::set<int> years_;
    std::set<std::tuple<int, int, int>> working_;
    std::set<std::tuple<int, int, int>> off_;
};

// The executables' folder stands for the program's own, with a registry file of the test's own
// and message boxes recorded instead of shown.
class ShippedData : public DataFileFixture {
protected:
    void SetUp() override {
        DataFileFixture::SetUp();
        test_hooks::set_module_path(from_utf8((kBin / "tallimo").string()));
    }

    static void choose_law(bool russian) {
        ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, L"Software\\Brenmar\\Velk", L"RussianLaw", russian ? 1 : 0));
    }

    // The calendar of one law setting as the program loads it at start.
    static Calcs loaded(bool russian) {
        choose_law(russian);
        Calcs calcs;
        calcs.load_holidays();
        return calcs;
    }

};

TEST_F(ShippedData, RussianCalendarGivesTheOfficialFiguresOfEveryMonthAndDay) {
    const ProductionCalendar official(kReference / "production-calendar-ru.csv");
    // The reading of the reference itself, against figures published for whole years.
    struct Year {
        int year, working_days;
    };
    for (const Year& y : {Year{2021, 247}, Year{2024, 248}, Year{2027, 247}}) {
        int off = 0;
        for (int month = 1; month <= 12; ++month)
            off += official.days_off(month, y.year);
        EXPECT_EQ(365 + is_leap_year(y.year) - off, y.working_days) << y.year;
    }

    const Calcs calcs = loaded(true);
    ASSERT_EQ(messages(), std::vector<std::wstring>{});
    ASSERT_EQ(official.first_year(), 1993);
    ASSERT_EQ(official.last_year(), 2027);
    std::vector<std::string> wrong;
    for (int year = official.first_year(); year <= official.last_year(); ++year) {
        for (int month = 1; month <= 12; ++month) {
            const CalcDate first = date(1, month, year);
            const CalcDate last = date(days_in_month(year, month), month, year);
            const int days_off = calcs.count_days(first, last, DaysOffAndHolidays, true, true);
            const int working = calcs.count_days(first, last, WorkingDays, true, true);
            const int expected_off = official.days_off(month, year);
            if (days_off != expected_off || working != days_in_month(year, month) - expected_off)
                wrong.push_back(std::to_string(month) + "." + std::to_string(year) + ": " + std::to_string(working) +
                                " working days, " + std::to_string(days_off) + " days off; official " +
                                std::to_string(days_in_month(year, month) - expected_off) + " and " +
                                std::to_string(expected_off));
            // Every single day too, so that a period cutting through months counts right.
            for (int day = 1; day <= days_in_month(year, month); ++day) {
                const CalcDate d = date(day, month, year);
                if ((calcs.count_days(d, d, DaysOffAndHolidays, true, true) == 1) != official.day_off(day, month, year))
                    wrong.push_back(std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year) +
                                    (official.day_off(day, month, year) ? " is a day off" : " is a working day"));
            }
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    // January 2027 by the decree of 17.9.2026: the weekend New Year days moved to 5.11 and 31.12.
    EXPECT_EQ(calcs.count_days(date(1, 1, 2027), date(31, 1, 2027), WorkingDays, true, true), 15);
}

TEST_F(ShippedData, RussianCalendarAfterTheCoveredYearsAndWithTheSixDayWeek) {
    struct Case {
        const char* what;
        CalcDate day;
        bool two_days_off;
        bool day_off;
    };
    const Case cases[] = {
        // After 2027 the public holidays stand, a holiday on a day off moving to the next free day.
        {"Defender's Day 2028, a Wednesday", date(23, 2, 2028), true, true},
        {"Women's Day 2028, a Wednesday", date(8, 3, 2028), true, true},
        {"1 May 2029, a Tuesday", date(1, 5, 2029), true, true},
        {"Monday after Unity Day 2028, a Saturday", date(6, 11, 2028), true, true},
        {"an ordinary Wednesday of 2028", date(15, 3, 2028), true, false},
        {"Unity Day 2030, a Monday", date(4, 11, 2030), true, true},
        // Six-day week: a Saturday holiday stays on its Saturday and the Monday after it works.
        {"Unity Day 2028, a Saturday, six-day week", date(4, 11, 2028), false, true},
        {"Monday after Unity Day 2028, six-day week", date(6, 11, 2028), false, false},
        {"Russia Day 2021, a Saturday, six-day week", date(12, 6, 2021), false, true},
        {"Monday after Russia Day 2021, six-day week", date(14, 6, 2021), false, false},
        {"Monday after Victory Day 2021, a Sunday, six-day week", date(10, 5, 2021), false, true},
        {"a Saturday made a working day in 2021, six-day week", date(20, 2, 2021), false, false},
    };
    const Calcs calcs = loaded(true);
    for (const Case& c : cases)
        EXPECT_EQ(calcs.count_days(c.day, c.day, DaysOffAndHolidays, c.two_days_off, true), c.day_off ? 1 : 0) << c.what;
}

TEST_F(ShippedData, GeneralCalendarHasNewYearsDayOnly) {
    struct Case {
        const char* what;
        CalcDate start, end;
        int method;
        int expected;
    };
    const Case cases[] = {
        {"January 2031: New Year's Day (Wednesday) and the weekends", date(1, 1, 2031), date(31, 1, 2031), DaysOffAndHolidays, 9},
        {"March 2030: the weekends only", date(1, 3, 2030), date(31, 3, 2030), DaysOffAndHolidays, 10},
        {"New Year's Day 2028, a Saturday, moves to Monday", date(3, 1, 2028), date(3, 1, 2028), DaysOffAndHolidays, 1},
        {"May 2025: 22 working days, no Russian holiday", date(1, 5, 2025), date(31, 5, 2025), WorkingDays, 22},
    };
    const Calcs calcs = loaded(false);
    EXPECT_EQ(messages(), std::vector<std::wstring>{});
    for (const Case& c : cases)
        EXPECT_EQ(calcs.count_days(c.start, c.end, c.method, true, true), c.expected) << c.what;
}

TEST_F(ShippedData, RatesFilesListTheKeyRatesNewestFirstAndTheVatRates) {
    // Each rate once, in the order of its latest decision.
    std::vector<double> key_rates;
    const auto rows = read_csv(kReference / "key-rate-ru.csv");
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const double rate = std::strtod((*row)[1].c_str(), nullptr);
        if (std::find(key_rates.begin(), key_rates.end(), rate) == key_rates.end())
            key_rates.push_back(rate);
    }
    ASSERT_EQ(key_rates.front(), std::strtod(rows.back()[1].c_str(), nullptr));
    // Every change of the reference table, dated, oldest first.
    std::vector<std::pair<std::string, double>> changes;
    for (const auto& row : rows)
        changes.emplace_back(row[0], std::strtod(row[1].c_str(), nullptr));

    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "rate_ru.txt" : "rate.txt");
        choose_law(russian);
        RateTables rates;
        rates.load_rates();
        EXPECT_EQ(rates.refinancing_rates, key_rates);
        EXPECT_EQ(rates.vat_rates, (std::vector<double>{22, 20, 18, 10, 0}));
        std::vector<std::pair<std::string, double>> dated;
        for (const DatedRate& rate : rates.key_rates) {
            char iso[32];
            std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", rate.from.year, rate.from.month, rate.from.day);
            dated.emplace_back(iso, rate.percent);
        }
        EXPECT_EQ(dated, changes);
        ASSERT_TRUE(rates.moratorium);
        EXPECT_EQ(compare_dates(rates.moratorium->first, {1, 4, 2022}), 0);
        EXPECT_EQ(compare_dates(rates.moratorium->last, {1, 10, 2022}), 0);

        // A remark comes first and says what the values are.
        std::ifstream file(kBin / (russian ? "rate_ru.txt" : "rate.txt"));
        std::string first;
        std::getline(file, first);
        EXPECT_NE(first.rfind("[", 0), 0u) << first;
        EXPECT_NE(first.find("[cbr]"), std::string::npos) << first;
    }
}

TEST_F(ShippedData, HelpLiesBesideTheExecutables) {
    for (const char* name : {"help/help.htm", "help/help_ru.htm"}) {
        std::ifstream file(kBin / name);
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find("</html>"), std::string::npos) << name;
        EXPECT_NE(text.str().find("href=\"help.css\""), std::string::npos) << name << " takes the shared style";
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(kBin / "help" / "help.css"));
}

} // namespace
