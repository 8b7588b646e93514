#include "summary/key_rate_fill.h"

#include "calendar/calcs.h"
#include "files/calc_files.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"
#include "summary/summary_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// The file is read once, on the first call, and the tests share the table through a const
// reference.
const RateTables& shipped_rates() {
    static const RateTables rates = [] {
        RateTables r;
        r.read_rates_file(TALLIMO_DATA_DIR L"/rate_ru.txt");
        return r;
    }();
    return rates;
}

// A positive amount adds to the debt and a negative one is a payment.
struct Entry {
    CalcDate date;
    double amount;
};

// Goes through insert_sorted, so the entries may be listed in any order; a test that needs records
// out of order has to append them itself.
ComplexCalc calculation(const std::vector<Entry>& entries, const CalcDate& end) {
    ComplexCalc calc;
    calc.end_date = end;
    for (const Entry& e : entries) {
        DebtRecord r;
        r.date = e.date;
        r.amount = e.amount;
        r.ymd_percent = 99.0;  // whatever the user had: the filling sets it
        calc.records.insert_sorted(r);
    }
    return calc;
}

// Rounds to the nearest kopeck instead of cutting off, since a sum such as 11077.02 times 100 may
// come out just below the whole number.
long kopecks(double roubles) { return std::lround(roubles * 100.0); }

// Both ends belong to the span: interest stops on 1.4.2022 and runs again from 2.10.2022.
const DateSpan kMoratorium2022{date(1, 4, 2022), date(1, 10, 2022)};

// Leaves `kind` at its default, the key rate, and sets only the denominator and the moratorium.
KeyRateFillOptions key_rate(bool by_year, std::optional<DateSpan> moratorium = std::nullopt) {
    KeyRateFillOptions o;
    o.denominator_by_year = by_year;
    o.moratorium = moratorium;
    return o;
}

// The fraction of the rate is charged per day, so the length of the year plays no part.
KeyRateFillOptions penalty(double fraction) {
    KeyRateFillOptions o;
    o.kind = KeyRateFillOptions::Kind::DailyFraction;
    o.fraction = fraction;
    return o;
}

} // namespace

// Each expected total was summed day by day, outside the program, from the Bank of Russia's table:
// every day after the first record up to the end date bears the debt outstanding before it times
// the rate in force on it, over the days of its own year (or 365), or the fraction of it a day.
TEST(KeyRateFill, InterestMatchesTheDayByDaySumsToTheKopeck) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        CalcDate end;
        KeyRateFillOptions options;
        long expected_kopecks;
        std::size_t inserted;
    };
    // The debt goes from 100000 to 70000 and then 50000. A payment counts from the day after its
    // date, so 15.6.2022 itself still bears interest on 100000.
    const std::vector<Entry> debt_2022_2024{{date(10, 1, 2022), 100000}, {date(15, 6, 2022), -30000}, {date(1, 3, 2023), -20000}};
    // The penalty row by hand: 27 days at 16, 49 at 18, 42 at 19 and 49 at 21 percent add up to
    // 3141; times 500000 / 100 / 300 that is 52350.00 roubles. The last row: 64 days of 2024 at 21
    // percent over 366, then 159 days at 21 and one day at 20 over 365, give 12874.87. Its two
    // inserted records are the turn of the year and the change on 9.6.2025; the change on
    // 28.10.2024 needs none, as the user's record stands there and is charged from the 29th.
    const Case cases[] = {
        {"2022-2024, two payments, the moratorium, 365/366", debt_2022_2024, date(15, 3, 2024),
         key_rate(true, kMoratorium2022), 1107702, 11},
        {"the same without the moratorium over 365 days", debt_2022_2024, date(15, 3, 2024), key_rate(false), 1593411, 13},
        {"a 1/300 penalty over three rate changes", {{date(1, 7, 2024), 500000}}, date(15, 12, 2024), penalty(1.0 / 300.0),
         5235000, 3},
        {"from one rate-change date to another", {{date(28, 10, 2024), 100000}}, date(9, 6, 2025), key_rate(true), 1287487, 2},
    };
    const Calcs calcs;
    for (const Case& c : cases) {
        // Built anew for each row, because the filling changes the record list in place.
        ComplexCalc calc = calculation(c.entries, c.end);
        const KeyRateFillResult result = fill_key_rate_periods(calc, shipped_rates().key_rates, c.options);
        ASSERT_EQ(result.status, KeyRateFillStatus::Filled) << c.what;
        EXPECT_EQ(result.inserted, c.inserted) << c.what;
        // Besides the count reported, the list itself must have grown by exactly that many, so no
        // record of the user's was dropped or doubled.
        EXPECT_EQ(calc.records.size(), c.entries.size() + c.inserted) << c.what;
        const SummaryTotals totals = compute_summary(calc, calcs);
        EXPECT_EQ(kopecks(totals.total_interest), c.expected_kopecks) << c.what;
    }
}

// The record that opens a rate stands on the day before the rate applies; the moratorium opens
// with a zero rate the day before its first day and ends with a record on its last day.
TEST(KeyRateFill, RecordsStandOnTheDayBeforeTheirRateApplies) {
    ComplexCalc calc = calculation({{date(1, 3, 2022), 1000}}, date(31, 12, 2025));
    KeyRateFillOptions options = key_rate(true, kMoratorium2022);
    ASSERT_EQ(fill_key_rate_periods(calc, shipped_rates().key_rates, options).status, KeyRateFillStatus::Filled);
    struct Expected {
        CalcDate date;
        double percent;
        int denom;
    };
    const Expected expected[] = {
        {date(1, 3, 2022), 20, 365},    // the user's record takes the rate of 28.2.2022
        {date(31, 3, 2022), 0, 365},    // the moratorium from 1.4.2022; the changes within it open nothing
        {date(1, 10, 2022), 7.5, 365},  // the rate again from 2.10.2022
        {date(31, 12, 2023), 16, 366},  // 2024 over 366 days
        {date(21, 12, 2025), 16, 365},  // 16 % from 22.12.2025
    };
    for (const Expected& e : expected) {
        bool found = false;
        for (std::size_t i = 0; i < calc.records.size(); ++i) {
            const DebtRecord& r = calc.records[i];
            if (compare_dates(r.date, e.date) != 0)
                continue;
            // The loop goes on after a match, so if several records share the date, each of them
            // must carry the expected rate.
            found = true;
            EXPECT_EQ(r.ymd_percent, e.percent) << e.date.day << "." << e.date.month << "." << e.date.year;
            EXPECT_EQ(r.denom_days, e.denom) << e.date.day << "." << e.date.month << "." << e.date.year;
        }
        EXPECT_TRUE(found) << e.date.day << "." << e.date.month << "." << e.date.year;
    }
    // Equal dates are allowed, since an inserted record may stand on the same day as one of the
    // user's.
    for (std::size_t i = 1; i < calc.records.size(); ++i)
        EXPECT_LE(compare_dates(calc.records[i - 1].date, calc.records[i].date), 0);
}

// The moratorium's last day bears no interest: a payment on 30.9.2022, inside it, keeps the zero
// rate up to 1.10.2022 its last day; and a user's record on the day before a rate applies stands
// for that change itself, with no record inserted beside it.
TEST(KeyRateFill, TheMoratoriumsLastDayAndARecordOnTheDayBeforeAChange) {
    ComplexCalc calc = calculation({{date(1, 3, 2022), 1000}, {date(30, 9, 2022), -100}, {date(27, 10, 2024), 0}},
                                   date(31, 12, 2024));
    ASSERT_EQ(fill_key_rate_periods(calc, shipped_rates().key_rates, key_rate(true, kMoratorium2022)).status,
              KeyRateFillStatus::Filled);
    std::size_t on_27_october = 0;
    for (std::size_t i = 0; i < calc.records.size(); ++i) {
        const DebtRecord& r = calc.records[i];
        if (compare_dates(r.date, date(30, 9, 2022)) == 0) {
            EXPECT_EQ(r.ymd_percent, 0.0) << "inside the moratorium";
        }
        if (compare_dates(r.date, date(1, 10, 2022)) == 0) {
            EXPECT_EQ(r.ymd_percent, 7.5) << "from 2.10.2022";
        }
        if (compare_dates(r.date, date(27, 10, 2024)) == 0) {
            ++on_27_october;
            EXPECT_EQ(r.ymd_percent, 21.0) << "21 % from 28.10.2024";
        }
    }
    EXPECT_EQ(on_27_october, 1u);
}

// Running the filling again replaces what it inserted; the user's records keep their date,
// amount and document and only take the rate of the days they cover.
TEST(KeyRateFill, RunningAgainGivesTheSameRecordsAndKeepsTheUsersOwn) {
    ComplexCalc calc = calculation({{date(10, 1, 2022), 100000}, {date(15, 6, 2022), -30000}}, date(15, 3, 2024));
    // Index 1 is the payment of 15.6.2022, the later of the two dates. It gets a document so that
    // the second run can be seen to keep it.
    calc.records[1].doc_name = L"Платежное поручение";
    calc.records[1].doc_number = L"17";
    calc.records[1].doc_date = date(15, 6, 2022);
    const KeyRateFillOptions options = key_rate(true, kMoratorium2022);
    fill_key_rate_periods(calc, shipped_rates().key_rates, options);
    ComplexCalc again = calc;
    // The second run gets a list of its own, filled record by record in the same order, so that it
    // cannot alter the result of the first run it is compared with.
    again.records = Records();
    for (std::size_t i = 0; i < calc.records.size(); ++i)
        again.records.append(calc.records[i]);
    fill_key_rate_periods(again, shipped_rates().key_rates, options);
    ASSERT_EQ(again.records.size(), calc.records.size());
    for (std::size_t i = 0; i < calc.records.size(); ++i) {
        const DebtRecord& a = calc.records[i];
        const DebtRecord& b = again.records[i];
        EXPECT_EQ(compare_dates(a.date, b.date), 0) << i;
        EXPECT_EQ(a.amount, b.amount) << i;
        EXPECT_EQ(a.ymd_percent, b.ymd_percent) << i;
        EXPECT_EQ(a.denom_days, b.denom_days) << i;
        EXPECT_EQ(a.doc_rem, b.doc_rem) << i;
    }
    // Counts the records not recognised as inserted. Two at the end means that none of the user's
    // was lost and no inserted one passes for theirs.
    std::size_t own = 0;
    for (std::size_t i = 0; i < calc.records.size(); ++i) {
        const DebtRecord& r = calc.records[i];
        if (is_key_rate_record(r)) {
            // An inserted record only opens a rate; any other amount would change the debt.
            EXPECT_EQ(r.amount, 0.0);
            continue;
        }
        ++own;
        if (r.amount == -30000) {
            EXPECT_EQ(r.doc_name, L"Платежное поручение");
            EXPECT_EQ(r.doc_number, L"17");
            EXPECT_EQ(r.ymd_percent, 0.0) << "a payment inside the moratorium keeps its zero rate";
        }
    }
    EXPECT_EQ(own, 2u);
}

TEST(KeyRateFill, RefusesWhatItCannotFillAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        CalcDate end;
        bool sorted;
        bool with_table;
        KeyRateFillStatus status;
    };
    // One row for each reason to refuse. In the last one the record of 11.9.2013 is charged from
    // 12.9, a day before the table begins on 13.9.
    const Case cases[] = {
        {"no records", {}, date(1, 1, 2024), true, true, KeyRateFillStatus::NoRecords},
        {"no end date", {{date(1, 1, 2023), 1}}, date(0, 0, 0), true, true, KeyRateFillStatus::NoEndDate},
        {"end before the last record", {{date(1, 1, 2023), 1}}, date(1, 12, 2022), true, true, KeyRateFillStatus::EndBeforeLast},
        {"records out of date order", {{date(1, 1, 2023), 1}, {date(1, 1, 2022), 1}}, date(1, 1, 2024), false, true,
         KeyRateFillStatus::NotInDateOrder},
        {"no dated rates", {{date(1, 1, 2023), 1}}, date(1, 1, 2024), true, false, KeyRateFillStatus::NoTable},
        {"before the table's first rate", {{date(11, 9, 2013), 1}}, date(1, 1, 2014), true, true, KeyRateFillStatus::BeforeTable},
    };
    for (const Case& c : cases) {
        ComplexCalc calc;
        calc.end_date = c.end;
        for (const Entry& e : c.entries) {
            DebtRecord r;
            r.date = e.date;
            r.amount = e.amount;
            r.ymd_percent = 99.0;
            // Appending keeps the wrong date order that the fourth row needs; insert_sorted would
            // put it right and the refusal would not come up.
            c.sorted ? calc.records.insert_sorted(r) : calc.records.append(r);
        }
        const std::vector<DatedRate> none;
        const KeyRateFillResult result =
            fill_key_rate_periods(calc, c.with_table ? shipped_rates().key_rates : none, key_rate(true));
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(calc.records.size(), c.entries.size()) << c.what;
        // The 99 set above must still be there, which shows that the checks come before any rate
        // is written.
        for (std::size_t i = 0; i < calc.records.size(); ++i)
            EXPECT_EQ(calc.records[i].ymd_percent, 99.0) << c.what;
        EXPECT_FALSE(key_rate_fill_message(c.status).empty()) << c.what;
    }
    // The first day charged may be the table's first date.
    ComplexCalc calc = calculation({{date(12, 9, 2013), 1000}}, date(1, 1, 2014));
    // One day later than the refused case: the record of 12.9.2013 is charged from 13.9.2013,
    // which the table covers.
    EXPECT_EQ(fill_key_rate_periods(calc, shipped_rates().key_rates, key_rate(false)).status, KeyRateFillStatus::Filled);
}

// A note writes its rate as the language writes a number: a decimal comma in Russian.
TEST(KeyRateFill, NotesAreInTheRunningLanguage) {
    struct Case {
        CalcDate first, end;
        const wchar_t *english, *russian;
    };
    const Case cases[] = {
        {date(1, 12, 2025), date(31, 12, 2025), L"[key-rate] Key rate 16% from 22.12.2025",
         L"[key-rate] Ключевая ставка 16% с 22.12.2025"},
        {date(1, 6, 2022), date(30, 6, 2022), L"[key-rate] Key rate 9.5% from 14.06.2022",
         L"[key-rate] Ключевая ставка 9,5% с 14.06.2022"},
    };
    for (const Case& c : cases)
        for (const int lang : {0, 1}) {
            set_current_language(lang);
            ComplexCalc calc = calculation({{c.first, 1000}}, c.end);
            fill_key_rate_periods(calc, shipped_rates().key_rates, key_rate(false));
            ASSERT_EQ(calc.records.size(), 2u);
            EXPECT_EQ(calc.records[1].doc_rem, lang ? c.russian : c.english);
        }
    set_current_language(0);
}

// A filled calculation saved and opened again gives the same interest in every period, to the
// last digit, whatever the kind and the denominator; the first case is 250,000 from 1.7.2023.
TEST(KeyRateFill, ASavedFillingReopensWithTheSameFigures) {
    struct Case {
        const char* what;
        KeyRateFillOptions options;
        long expected_kopecks;
    };
    const Case cases[] = {
        {"1/300", penalty(1.0 / 300.0), 1488333},
        {"1/150", penalty(1.0 / 150.0), 2976667},
        {"a typed 1/130", penalty(1.0 / 130.0), 3434615},
        {"a typed share of no whole days, 0.003", penalty(0.003), 1339500},
        {"the rate per year over 365 days", key_rate(false), 1223288},
        {"the rate per year over the days of each year", key_rate(true), 1223288},
    };
    const Calcs calcs;
    // A folder of this run's own: suites of several builds may run at the same time.
    const TempFolder folder("key-rate-reopened");
    const std::filesystem::path file = folder.path() / "reopened.kbx";
    for (const Case& c : cases) {
        ComplexCalc filled = calculation({{date(1, 7, 2023), 250000}}, date(30, 11, 2023));
        ASSERT_EQ(fill_key_rate_periods(filled, shipped_rates().key_rates, c.options).status, KeyRateFillStatus::Filled);
        const SummaryTotals shown = compute_summary(filled, calcs);
        EXPECT_EQ(kopecks(shown.total_interest), c.expected_kopecks) << c.what;
        ASSERT_EQ(write_complex_calc(from_utf8(file.string()), filled), IO_Error::Success);
        ComplexCalc reopened;
        ASSERT_EQ(read_complex_calc(from_utf8(file.string()), reopened, shipped_rates()), IO_Error::Success);
        const SummaryTotals again = compute_summary(reopened, calcs);
        EXPECT_EQ(again.total_interest, shown.total_interest) << c.what;
        ASSERT_EQ(reopened.records.size(), filled.records.size()) << c.what;
        for (std::size_t i = 0; i < filled.records.size(); ++i)
            EXPECT_EQ(reopened.records[i].period_interest, filled.records[i].period_interest) << c.what << ", period " << i;
    }
}
