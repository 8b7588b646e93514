// The debts and payments tables of a penalty batch: `;`-separated UTF-8 lines of
// account;date;amount;document (a decimal comma or point), read as a stream one account at a time,
// so that memory does not grow with the number of accounts. A first line naming the columns is
// read as the header and may put them in another order; without an account column the whole table
// is one calculation.
#pragma once

#include "calendar/calc_date.h"
#include "penalty/kopecks.h"
#include "penalty/penalty_calc.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A row that could not be read, or an account out of order: the table's line and what is wrong.
struct TableFault {
    std::wstring table;  // the file's name as the user gave it
    long line = 0;
    std::wstring what;
    bool out_of_order = false;  // the account stands before one already read
};

struct TableRow {
    CalcDate date;
    Kopecks amount = 0;
    std::wstring document;
};

// The lines of one account as read (each ended by a line feed, with its number), and the rows
// they hold once read_rows has read them; a fault makes the account one to skip. Reading the lines
// only finds where an account ends, so that the rest of the reading can be shared out.
struct AccountRows {
    std::string account;
    std::wstring table;
    long first_line = 0;
    std::string lines;
    std::vector<long> line_numbers;
    std::array<int, 4> columns{};  // where the account, date, amount and document stand; -1: nowhere
    std::vector<TableRow> rows;
    std::optional<TableFault> fault;
};

// Reads the lines into rows; the first faulty line becomes the fault, unless there is one already.
void read_rows(AccountRows& rows);

// Accounts in order: numbers by their value, any other names by their bytes (as `sort -n` and
// `LC_ALL=C sort` leave them).
bool account_before(const std::string& a, const std::string& b);

class PenaltyTable {
public:
    // Takes over an open file (closed on destruction); `name` is how faults name it.
    PenaltyTable(std::FILE* file, std::wstring name);
    ~PenaltyTable();
    PenaltyTable(const PenaltyTable&) = delete;
    PenaltyTable& operator=(const PenaltyTable&) = delete;

    // The next account's rows; false at the end of the table.
    bool next(AccountRows& rows);
    // Whether the table has an account column; none for a table without rows.
    std::optional<bool> has_accounts();

private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

// One account of a batch, its debts and payments joined from the two tables: first its lines,
// then, once read_account_rows has read them, its debts and payments.
struct PenaltyAccount {
    std::string account;
    AccountRows debt_lines;
    AccountRows payment_lines;
    std::vector<PenaltyDebt> debts;
    std::vector<PenaltyPayment> payments;
    std::optional<TableFault> fault;
};

void read_account_rows(PenaltyAccount& account);

// Joins the two tables account by account; an account without payments has none, an account
// with payments and no debts is skipped (its debts may stand out of order). An account out of
// order in one table is skipped in both.
class PenaltyAccounts {
public:
    PenaltyAccounts(PenaltyTable& debts, PenaltyTable& payments);
    bool next(PenaltyAccount& account);

private:
    bool fetch(PenaltyTable& table, std::optional<AccountRows>& held, bool& ended);
    PenaltyTable& debts_;
    PenaltyTable& payments_;
    std::optional<AccountRows> held_debts_;
    std::optional<AccountRows> held_payments_;
    bool debts_ended_ = false;
    bool payments_ended_ = false;
    // Accounts skipped for their place, so that their rows in the other table are skipped too.
    std::set<std::string> misplaced_;
};
