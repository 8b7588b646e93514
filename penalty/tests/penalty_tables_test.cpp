#include "penalty/penalty_tables.h"

#include "calendar/calcs.h"
#include "penalty/penalty_batch.h"
#include "penalty/penalty_calendar.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::FILE* table(const std::string& text) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    return file;
}

struct Account {
    std::string account;
    std::size_t debts;
    std::size_t payments;
    long fault_line;  // 0: none
};

std::vector<Account> joined(const std::string& debts_text, const std::string& payments_text) {
    PenaltyTable debts(table(debts_text), L"debts.csv");
    PenaltyTable payments(table(payments_text), L"payments.csv");
    PenaltyAccounts accounts(debts, payments);
    std::vector<Account> found;
    PenaltyAccount a;
    while (accounts.next(a)) {
        read_account_rows(a);
        found.push_back({a.account, a.debts.size(), a.payments.size(), a.fault ? a.fault->line : 0});
    }
    return found;
}

bool operator==(const Account& a, const Account& b) {
    return a.account == b.account && a.debts == b.debts && a.payments == b.payments && a.fault_line == b.fault_line;
}

void PrintTo(const Account& a, std::ostream* os) {
    *os << a.account << " " << a.debts << "/" << a.payments << " fault line " << a.fault_line;
}

TEST(PenaltyTables, AccountsJoinedFromBothTables) {
    set_current_language(0);
    struct Case {
        const char* name;
        const char* debts;
        const char* payments;
        std::vector<Account> accounts;
    };
    const Case cases[] = {
        {"a header, numbers in order by value, an account without payments, one without debts skipped",
         "account;date;amount;document\n2;10.1.2025;100,50;bill 1\n2;10.2.2025;1 200.00;\n9;10.1.2025;5\n10;10.1.2025;5\n",
         "\xEF\xBB\xBF" "date;amount;account\r\n1.2.2025;50;2\r\n1.2.2025;50;3\r\n1.3.2025;50;10\r\n",
         {{"2", 2, 1, 0}, {"3", 0, 1, 3}, {"9", 1, 0, 0}, {"10", 1, 1, 0}}},
        {"no header: the account first; a bad row skips its account only", "A;10.1.2025;100\nA;31.2.2025;100\nB;10.1.2025;100\n",
         "A;1.2.2025;-5\nB;1.2.2025;50\n", {{"A", 1, 0, 2}, {"B", 1, 1, 0}}},
        {"a bad payment skips the account too", "A;10.1.2025;100\nB;10.1.2025;100\n", "A;1.2.2025;5 rub\nB;1.2.2025;50\n",
         {{"A", 1, 0, 1}, {"B", 1, 1, 0}}},
        {"an account out of order is skipped in both tables", "A;10.1.2025;1\nC;10.1.2025;1\nB;10.1.2025;1\nD;10.1.2025;1\n",
         "A;1.2.2025;1\nB;1.2.2025;1\nD;1.2.2025;1\n", {{"A", 1, 1, 0}, {"B", 0, 1, 2}, {"C", 1, 0, 0}, {"B", 0, 0, 3}, {"D", 1, 1, 0}}},
        {"no account column: one calculation", "10.1.2025;100;bill 1\n2025-02-10;200\n", "1.2.2025;50\n", {{"", 2, 1, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(c.debts, c.payments), c.accounts) << c.name;
}

// The batch hands the accounts back in table order whatever thread computed them, each with the
// totals a calculation of that account alone gives.
TEST(PenaltyTables, BatchKeepsTheTablesOrder) {
    Calcs calcs;
    const PenaltyCalendar calendar(calcs, {{CalcDate{1, 1, 2020}, 10.0}});
    const PenaltyRules rules = parse_penalty_rules("[flat]\nperiod=..\nrate=percent 0.1\nper=day\ntier=1.. 1\n");
    std::string debts, payments;
    for (int a = 1; a <= 2000; ++a) {
        debts += std::to_string(a) + ";10.1.2025;" + std::to_string(a) + "00\n";
        if (a % 3 == 0)
            payments += std::to_string(a) + ";20.1.2025;" + std::to_string(a) + "00\n";
    }
    debts += "2001;bad;1\n";
    PenaltyTable debt_table(table(debts), L"debts.csv");
    PenaltyTable payment_table(table(payments), L"payments.csv");
    PenaltyAccounts accounts(debt_table, payment_table);
    BatchSettings settings;
    settings.rules = &rules.sets[0];
    settings.calendar = &calendar;
    settings.end_date = CalcDate{31, 1, 2025};
    settings.threads = 4;
    std::vector<std::string> order;
    bool totals_right = true;
    const BatchCounts counts = run_penalty_batch(accounts, settings, [&](const BatchOutcome& o) {
        order.push_back(o.account);
        if (o.fault)
            return;
        const int a = std::stoi(o.account);
        // 0.1 % a day of a x 100 roubles: 10 days to a payment on 20.1.2025, else 21.
        totals_right = totals_right && o.result.penalty == a * 10 * (a % 3 == 0 ? 10 : 21);
    });
    EXPECT_EQ(counts.accounts, 2000u);
    EXPECT_EQ(counts.skipped, 1u);
    ASSERT_EQ(order.size(), 2001u);
    for (int a = 1; a <= 2001; ++a)
        EXPECT_EQ(order[a - 1], std::to_string(a));
    EXPECT_TRUE(totals_right);
}

} // namespace
