/*
 * Runs whole penalty calculations on the shipped holidays, rates and rules and compares them with
 * figures worked out beforehand. Each test builds its input with claim or utilities_account,
 * passes it through computed, which finds the rule set by name, and checks the debts, stretches or
 * totals of the result. The data files are read once and shared, so a change to them can move the
 * expected sums. Sums are in kopecks throughout.
 */
#include "penalty/penalty_calc.h"

#include "calendar/calcs.h"
#include "penalty/penalty_calendar.h"
#include "rates/rate_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The casts are needed because braces refuse to narrow an int to std::int16_t.
CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

Calcs shipped_holidays() {
    Calcs calcs;
    calcs.read_holidays_file(TALLIMO_DATA_DIR L"/holidays_ru.txt");
    return calcs;
}

RateTables shipped_rates() {
    RateTables rates;
    rates.read_rates_file(TALLIMO_DATA_DIR L"/rate_ru.txt");
    return rates;
}

// The shipped holidays, rates and rules files, read once for every example.
struct Shipped {
    // Members are built in the order they stand, so calendar must come after calcs and rates, from
    // which it is made.
    Calcs calcs = shipped_holidays();
    RateTables rates = shipped_rates();
    PenaltyRules rules = read_penalty_rules(TALLIMO_DATA_DIR L"/penalty_rules.txt");
    PenaltyCalendar calendar{calcs, rates.key_rates};
};

const Shipped& shipped() {
    // Read on the first call and const from then on, so that one example cannot change the data of
    // another.
    static const Shipped data;
    return data;
}

PenaltyResult computed(const std::string& rules, const PenaltyInput& input) {
    const PenaltyRuleSet* set = shipped().rules.find(rules);
    // An unknown rule set fails the test without stopping it; the empty result returned below
    // keeps the null pointer from being followed.
    EXPECT_NE(set, nullptr) << rules;
    return set ? compute_penalty(*set, input, shipped().calendar) : PenaltyResult{};
}

std::vector<Kopecks> per_debt(const PenaltyResult& result) {
    std::vector<Kopecks> penalties;
    for (const PenaltyDebtResult& debt : result.debts)
        penalties.push_back(debt.penalty);
    return penalties;
}

// Twelve monthly utility charges from October 2022 to September 2023, each due on the 10th of the
// next month, paid in parts from 2022 to 2025.
PenaltyInput utilities_account() {
    PenaltyInput input;
    // k = 0 gives 10.11.2022; k = 2 gives month 12 % 12 + 1 = 1 and year 2022 + 12 / 12 = 2023; k
    // = 11 gives 10.10.2023. The twelve amounts come to 5065044, so the 4800000 paid below leave
    // the 265044 that the housing example expects.
    for (int k = 0; k < 12; ++k)
        input.debts.push_back({421537 + 100 * k, date(10, (10 + k) % 12 + 1, 2022 + (10 + k) / 12), L""});
    const std::pair<Kopecks, CalcDate> paid[] = {
        {300000, date(15, 12, 2022)}, {500000, date(20, 3, 2023)}, {600000, date(10, 8, 2023)},  {700000, date(25, 1, 2024)},
        {800000, date(14, 5, 2024)},  {900000, date(20, 11, 2024)}, {1000000, date(17, 3, 2025)},
    };
    for (const auto& [amount, day] : paid)
        input.payments.push_back({amount, day, L""});
    input.end_date = date(30, 6, 2025);
    return input;
}

PenaltyInput claim(std::vector<PenaltyDebt> debts, std::vector<PenaltyPayment> payments, const CalcDate& end) {
    PenaltyInput input;
    input.debts = std::move(debts);
    input.payments = std::move(payments);
    input.end_date = end;
    return input;
}

// Each figure computed apart, day by day, by tests/data/penalty_examples.py.
TEST(PenaltyCalc, WorkedExamplesOfEachShippedRuleSet) {
    PenaltyInput no_moratorium = claim({{10000000, date(10, 1, 2022), L""}, {5000000, date(15, 4, 2022), L""}}, {}, date(31, 12, 2022));
    // The same claim runs with and without the optional moratorium. Only the first debt changes,
    // 1038493 against 477944; the second, due on 15.4.2022, stays at 334726.
    no_moratorium.options.optional_moratoria = false;
    PenaltyInput capped = claim({{50000000, date(15, 1, 2024), L""}, {10000000, date(30, 11, 2024), L""}},
                                {{20000000, date(1, 3, 2024), L""}}, date(31, 12, 2024));
    // 100000 is 10 %, so the first debt of 500000.00 stops at 50000.00. The second moves from
    // Saturday 30.11.2024 to Monday 2.12 and bears 29 days at 0.1 % of 100000.00, which is 2900.00
    // and below its cap.
    capped.options.cap = PenaltyCap{PenaltyCap::Kind::PercentOfDebt, 100000, 0};
    struct Case {
        const char* name;
        std::string rules;
        PenaltyInput input;
        std::vector<Kopecks> penalties;
        Kopecks paid;
        Kopecks left;
    };
    // In the contract-1/300 case each of the three parts of 100000.00 runs from 1.6.2024 at the
    // rate of its own last day: 76 days at 18 % give 4560.00, 173 at 21 % give 12110.00 and 255 at
    // 21 % give 17850.00, together 34520.00. The individual's tax moves to Monday 2.12.2024 and
    // bears 60 days at 21 % / 300, which is 420.00.
    const Case cases[] = {
        {"utilities: twelve charges paid in parts through the 9.5 % rule into 2025", "housing", utilities_account(),
         {5003, 12421, 40812, 70056, 79941, 103627, 101735, 142554, 134254, 188844, 179400, 211752}, 4800000, 265044},
        {"an organisation's tax 120 days overdue in 2025, paid in part on day 63", "tax-organisation",
         claim({{100000000, date(28, 3, 2025), L""}}, {{40000000, date(30, 5, 2025), L""}}, date(26, 7, 2025)),
         {10116000}, 40000000, 60000000},
        {"an individual's tax due on a Sunday", "tax-individual", claim({{1000000, date(1, 12, 2024), L""}}, {}, date(31, 1, 2025)),
         {42000}, 0, 1000000},
        {"0.1 % a day, capped at 10 % of each debt: the first debt reaches its cap", "contract", capped, {5000000, 290000}, 20000000,
         40000000},
        {"1/300 of the key rate on the day each part is paid", "contract-1/300",
         claim({{30000000, date(31, 5, 2024), L""}}, {{10000000, date(15, 8, 2024), L""}, {10000000, date(20, 11, 2024), L""}},
               date(10, 2, 2025)),
         {3452000}, 20000000, 10000000},
        {"395: due on Saturday 4.11.2023, before the day off moved to Monday 6.11", "395",
         claim({{25000000, date(4, 11, 2023), L""}}, {{10000000, date(15, 3, 2024), L""}}, date(15, 9, 2025)), {5661636}, 10000000,
         15000000},
        {"395 with the 2022 moratorium: a debt due during it is not covered", "395",
         claim({{10000000, date(10, 1, 2022), L""}, {5000000, date(15, 4, 2022), L""}}, {}, date(31, 12, 2022)), {477944, 334726}, 0,
         15000000},
        {"395 with the moratorium switched off", "395", no_moratorium, {1038493, 334726}, 0, 15000000},
    };
    for (const Case& c : cases) {
        const PenaltyResult result = computed(c.rules, c.input);
        ASSERT_EQ(result.status, PenaltyResult::Status::Computed) << c.name;
        EXPECT_EQ(per_debt(result), c.penalties) << c.name;
        // The total must equal the sum of the debts' penalties as already rounded, to the kopeck.
        Kopecks sum = 0;
        for (const Kopecks p : c.penalties)
            sum += p;
        EXPECT_EQ(result.penalty, sum) << c.name;
        EXPECT_EQ(result.paid, c.paid) << c.name;
        EXPECT_EQ(result.left, c.left) << c.name;
    }
}

// The claim's rows as a court reads them: each stretch with its days and its formula. A payment
// cuts the principal the day after it is made; the rate changes and the new year split the rest.
TEST(PenaltyCalc, RowsOfAnInterestClaim) {
    // This is the claim due on 4.11.2023 from the examples above, taken apart; the rows below add
    // up to its 5661636.
    const PenaltyResult result = computed(
        "395", claim({{25000000, date(4, 11, 2023), L"act 7"}}, {{10000000, date(15, 3, 2024), L""}}, date(15, 9, 2025)));
    ASSERT_EQ(result.debts.size(), 1u);
    const PenaltyDebtResult& debt = result.debts[0];
    EXPECT_EQ(dotted_date(debt.due), L"07.11.2023");  // Saturday, Sunday and the moved day off on Monday
    struct Row {
        const char* first;
        const char* last;
        const char* formula;
        Kopecks penalty;
    };
    // Each row is rounded by itself: 250000.00 × 40 × 15 % / 365 is 4109.589, so 410959. The break
    // after 31.12.2023 comes with no change of rate: the divisor goes from 365 to 366, as 2024 is
    // a leap year.
    const Row rows[] = {
        {"08.11.2023", "17.12.2023", "250000.00 × 40 × 15% / 365", 410959},
        {"18.12.2023", "31.12.2023", "250000.00 × 14 × 16% / 365", 153425},
        {"01.01.2024", "15.03.2024", "250000.00 × 75 × 16% / 366", 819672},
        {"16.03.2024", "28.07.2024", "150000.00 × 135 × 16% / 366", 885246},
        {"29.07.2024", "15.09.2024", "150000.00 × 49 × 18% / 366", 361475},
        {"16.09.2024", "27.10.2024", "150000.00 × 42 × 19% / 366", 327049},
        {"28.10.2024", "31.12.2024", "150000.00 × 65 × 21% / 366", 559426},
        {"01.01.2025", "08.06.2025", "150000.00 × 159 × 21% / 365", 1372192},
        {"09.06.2025", "27.07.2025", "150000.00 × 49 × 20% / 365", 402740},
        {"28.07.2025", "14.09.2025", "150000.00 × 49 × 18% / 365", 362466},
        {"15.09.2025", "15.09.2025", "150000.00 × 1 × 17% / 365", 6986},
    };
    // Stops the test on a different count, since the loop reads a stretch for each row.
    ASSERT_EQ(debt.stretches.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const PenaltyStretch& s = debt.stretches[i];
        EXPECT_EQ(dotted_date(s.first), std::wstring(rows[i].first, rows[i].first + std::strlen(rows[i].first))) << i;
        EXPECT_EQ(dotted_date(s.last), std::wstring(rows[i].last, rows[i].last + std::strlen(rows[i].last))) << i;
        EXPECT_EQ(penalty_formula(s), rows[i].formula) << i;
        EXPECT_EQ(s.penalty, rows[i].penalty) << i;
    }
}

// Utility charges: nothing for the first 30 days, 1/300 to day 90, then 1/130; a part paid in
// 2025 bears 9.5 % for its days up to 2024 and the rate of its payment day after.
TEST(PenaltyCalc, TiersAndTheDatedRateOfAPaidPart) {
    // The debt is paid in full on 17.3.2025, so no stretch follows, although the end date is
    // 30.6.2025.
    const PenaltyResult result =
        computed("housing", claim({{1000000, date(10, 6, 2024), L""}}, {{1000000, date(17, 3, 2025), L""}}, date(30, 6, 2025)));
    ASSERT_EQ(result.debts.size(), 1u);
    std::vector<std::string> formulas;
    for (const PenaltyStretch& s : result.debts[0].stretches)
        formulas.push_back(penalty_formula(s));
    // The days of delay are counted on across the new year: 30 + 60 + 114 = 204 to 31.12.2024,
    // then 31 + 28 + 17 = 76. The year changes the rate but not the 1/130.
    const std::vector<std::string> expected = {
        "10000.00 × 30 × 0",             // 11.6 to 10.7.2024: days 1-30
        "10000.00 × 60 × 1/300 × 9.5%",  // days 31-90
        "10000.00 × 114 × 1/130 × 9.5%", // day 91 to 31.12.2024
        "10000.00 × 76 × 1/130 × 21%",   // 2025 to the payment on 17.3.2025, counted
    };
    EXPECT_EQ(formulas, expected);
    EXPECT_EQ(result.paid, 1000000);
    EXPECT_EQ(result.left, 0);
}

// Where payments go: a named debt first (or, with the option off, the oldest), the oldest due debt
// otherwise, and what is paid beyond every due debt waits for the next one.
TEST(PenaltyCalc, PaymentsToTheNamedOrOldestDebtAndAdvances) {
    struct Case {
        const char* name;
        bool named;
        std::vector<PenaltyPayment> payments;
        std::vector<Kopecks> paid;  // per debt, by due date
        Kopecks advance;
    };
    // On 20.3.2025 bills 1 and 2 are due, while bill 3 is not until 10.4. A payment of 150000
    // fills bill 1 and leaves 50000 for bill 2, or the reverse when it names bill 2. Of 250000,
    // 50000 waits for bill 3; of 350000, 150000 waits, bill 3 takes 100000 and 50000 stays an
    // advance.
    const Case cases[] = {
        {"to the oldest debt", true, {{150000, date(20, 3, 2025), L""}}, {100000, 50000, 0}, 0},
        {"to the debt it names", true, {{150000, date(20, 3, 2025), L"bill 2"}}, {50000, 100000, 0}, 0},
        {"a named debt ignored when the option is off", false, {{150000, date(20, 3, 2025), L"bill 2"}}, {100000, 50000, 0}, 0},
        {"an advance pays the next debt on its due date", true, {{250000, date(20, 3, 2025), L""}}, {100000, 100000, 50000}, 0},
        {"more than every debt is left as an advance", true, {{350000, date(20, 3, 2025), L""}}, {100000, 100000, 100000}, 50000},
        {"a payment after the end date is not made yet", true, {{100000, date(1, 7, 2025), L""}}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        PenaltyInput input = claim({{100000, date(10, 3, 2025), L"bill 1"},
                                    {100000, date(17, 3, 2025), L"bill 2"},
                                    {100000, date(10, 4, 2025), L"bill 3"}},
                                   c.payments, date(30, 6, 2025));
        input.options.pay_named_debt = c.named;
        const PenaltyResult result = computed("contract", input);
        std::vector<Kopecks> paid;
        for (const PenaltyDebtResult& d : result.debts)
            paid.push_back(d.paid);
        EXPECT_EQ(paid, c.paid) << c.name;
        EXPECT_EQ(result.advance, c.advance) << c.name;
        // The third debt, paid from the advance on its due date, bears nothing.
        if (c.paid[2] == 100000) {
            // Only the 350000 payment gets here; after 250000 half of bill 3 is still unpaid past
            // its due date.
            EXPECT_EQ(result.debts[2].penalty, 0) << c.name;
        }
    }
}

TEST(PenaltyCalc, DueDatesDelaysAndMissingRates) {
    struct Case {
        const char* name;
        PenaltyInput input;
        std::string rules;
        PenaltyResult::Status status;
        Kopecks penalty;
    };
    PenaltyInput unmoved = claim({{1000000, date(22, 2, 2025), L""}}, {}, date(28, 2, 2025));
    unmoved.options.move_due_date = false;
    PenaltyInput own_percent = claim({{1000000, date(3, 3, 2025), L""}}, {}, date(11, 3, 2025));
    own_percent.options.fixed_percent = 5000;  // 0.5 % a day
    // At 0.1 % a day 10000.00 bears 10.00. Moved to Monday 24.2.2025 the debt is late for 4 days,
    // 4000; kept on Saturday 22.2 it is late for 6, 6000. At 0.5 % the 8 days from 4.3 to 11.3
    // give 40000. The last two cases share a claim and a penalty of 0, so only the status tells a
    // missing rate from a computed nothing.
    const Case cases[] = {
        {"due on a Saturday: moved to Monday, delay from Tuesday", claim({{1000000, date(22, 2, 2025), L""}}, {}, date(28, 2, 2025)),
         "contract", PenaltyResult::Status::Computed, 4000},
        {"the due date kept as it is", unmoved, "contract", PenaltyResult::Status::Computed, 6000},
        {"the end date on the due date: no delay", claim({{1000000, date(10, 3, 2025), L""}}, {}, date(10, 3, 2025)), "contract",
         PenaltyResult::Status::Computed, 0},
        {"a percent of the user's own", own_percent, "contract", PenaltyResult::Status::Computed, 40000},
        {"days before the key rate table", claim({{1000000, date(1, 1, 2013), L""}}, {}, date(1, 2, 2013)), "tax-individual",
         PenaltyResult::Status::Computed, 0},
        {"a key rate before the table", claim({{1000000, date(1, 1, 2013), L""}}, {}, date(1, 2, 2013)), "contract-1/300",
         PenaltyResult::Status::NoKeyRate, 0},
    };
    for (const Case& c : cases) {
        const PenaltyResult result = computed(c.rules, c.input);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.penalty, c.penalty) << c.name;
    }
}

} // namespace
