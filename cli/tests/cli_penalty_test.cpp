// tallimo-cli penalty on tables: one calculation, and a batch with a row that cannot be read.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(CliPenalty, OneCalculationOfTwoTables) {
    CliSandbox box;
    const std::string debts = box.write_file("debts.csv", "дата;сумма;документ\n4.11.2023;250 000,00;акт 7\n");
    const std::string payments = box.write_file("payments.csv", "15.3.2024;100000\n");
    const CliRun r = box.run({"penalty", "--debts", debts, "--payments", payments, "--rules", "395", "--to", "15.9.2025", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Due on Saturday 4.11.2023, moved past Monday 6.11 (a day off) to 7.11.
    EXPECT_NE(r.out.find("\"due\": \"7.11.2023\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"formula\": \"250000.00 × 40 × 15% / 365\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"penalty\": 56616.36}"), std::string::npos) << r.out;
}

// A calculation file, its rule set and end date as saved, or as the command line puts them instead.
TEST(CliPenalty, ACalculationFile) {
    CliSandbox box;
    const std::string file = box.write_file("tax.kbx",
                                            "penalty_ver=1\nid_calc=PenaltyCalc\nrules=tax-organisation\nend_date=26.7.2025\n"
                                            "move_due_date=1\npay_named_debt=1\nmoratorium=-1\npercent=\ncap=\ncount_recs=2\n"
                                            "kind=debt\ndate=28.3.2025\namount=1000000\ndocument=VAT\n"
                                            "kind=payment\ndate=30.5.2025\namount=400000\ndocument=\n");
    const CliRun saved = box.run({"penalty", file, "--json"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("\"penalty\": 101160}"), std::string::npos) << saved.out;
    const CliRun individual = box.run({"penalty", file, "--rules", "tax-individual", "--to", "28.4.2025", "--json"});
    ASSERT_EQ(individual.status, 0) << individual.err;
    // 1/300 of 21 % a day for the 31 days from 29.3.2025.
    EXPECT_NE(individual.out.find("\"penalty\": 21700}"), std::string::npos) << individual.out;
    // The other kinds' reader refuses the file.
    EXPECT_NE(box.run({"open", file}).err.find("Wrong file format"), std::string::npos);
}

TEST(CliPenalty, BatchRowsAndASkippedAccount) {
    CliSandbox box;
    const std::string debts = box.write_file("debts.csv",
                                             "account;date;amount;document\n"
                                             "1;10.1.2025;1000;bill 1\n"
                                             "1;10.2.2025;1000,00;bill 2\n"
                                             "2;10.1.2025;1O00\n"
                                             "10;10.1.2025;100.50\n");
    const std::string payments = box.write_file("payments.csv", "1;20.1.2025;500;\n1;20.2.2025;500;bill 2\n");
    const CliRun r =
        box.run({"penalty", "--debts", debts, "--payments", payments, "--rules", "contract", "--to", "1.3.2025", "--threads", "3"});
    EXPECT_EQ(r.status, 2);
    // 0.1 % a day: bill 1 1000 x 10 days, then 500 x 40 days; bill 2, named by the second payment,
    // 1000 x 10 days and 500 x 9 days; account 10 100.50 x 50 days, 5.025 rounded up.
    EXPECT_EQ(r.out, "account;debt;paid;left;penalty\n1;2000.00;1000.00;1000.00;44.50\n10;100.50;0.00;100.50;5.03\n");
    EXPECT_NE(r.err.find("debts.csv, line 4, account 2: not an amount: 1O00"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("accounts skipped: 1"), std::string::npos) << r.err;
}

// One report per account, named after the account; a name that would lead out of the folder or
// hide the file stays inside it, visible.
TEST(CliPenalty, ReportsOfABatch) {
    CliSandbox box;
    const std::string debts = box.write_file("debts.csv", "account;date;amount\n../up;10.1.2025;100\n.x;10.1.2025;5\nA 1;10.1.2025;100\n");
    const std::string payments = box.write_file("payments.csv", "account;date;amount\n");
    const std::string folder = (box.folder() / "reports").string();
    const CliRun r = box.run({"penalty", "--debts", debts, "--payments", payments, "--rules", "contract", "--to", "1.3.2025",
                              "--reports", folder, "--report", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A 1.csv", "_.._up.csv", "_.x.csv"}));
    EXPECT_FALSE(std::filesystem::exists(box.folder() / "up.csv"));
}

TEST(CliPenalty, WhatTheTablesNeed) {
    CliSandbox box;
    const std::string debts = box.write_file("debts.csv", "10.1.2025;1000\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {"no rule set", {"penalty", "--debts", debts, "--payments", debts, "--to", "1.3.2025"}, 2, "needs --debts, --payments, --rules and --to"},
        {"an unknown rule set", {"penalty", "--debts", debts, "--payments", debts, "--rules", "nope", "--to", "1.3.2025"}, 1,
         "No rule set nope"},
    };
    for (const auto& c : cases) {
        const CliRun r = box.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

} // namespace
