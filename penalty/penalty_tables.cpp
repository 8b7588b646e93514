/*
 * Turns the debts and payments tables into one stream of accounts by a merge join over sorted
 * input. Reader cuts a file into lines through a fixed buffer, PenaltyTable::next gathers
 * neighbouring lines of one account as raw text, and PenaltyAccounts::next pairs the groups of the
 * two tables by account_before. Dates and amounts are parsed only when read_account_rows is called
 * on a joined account; until then its debts and payments are empty. A bad row or account becomes a
 * TableFault carried with the account, and reading goes on.
 */
#include "penalty/penalty_tables.h"

#include "penalty/penalty_text.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

using penalty_text::trimmed;

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// D.M.YYYY or YYYY-MM-DD, a day of the calendar.
std::optional<CalcDate> date_of(std::string_view text) {
    // The dash alone decides: 2024-03-05 is read year first, 5.3.2024 day first.
    const bool iso = text.find('-') != std::string_view::npos;
    return penalty_text::calendar_date(text, iso ? '-' : '.', iso);
}

// The values index the columns arrays of Reader and AccountRows, so their order here is also the
// default layout of a row.
enum Column { AccountColumn, DateColumn, AmountColumn, DocumentColumn, ColumnCount };

// The column a header's name stands for; -1 for a name that is none of them.
int column_named(std::string_view name) {
    std::string lower(name);
    // Only A to Z is lowered. The UTF-8 bytes of Cyrillic letters lie outside that range and pass
    // unchanged, so capitalised Russian names need entries of their own.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    static const std::array<std::pair<const char*, int>, 14> names = {{
        {"account", AccountColumn},
        {"date", DateColumn},
        {"amount", AmountColumn},
        {"document", DocumentColumn},
        {"счет", AccountColumn},
        {"счёт", AccountColumn},
        {"лицевой счет", AccountColumn},
        {"лицевой счёт", AccountColumn},
        {"дата", DateColumn},
        {"сумма", AmountColumn},
        {"документ", DocumentColumn},
        {"Счет", AccountColumn},
        {"Дата", DateColumn},
        {"Сумма", AmountColumn},
    }};
    for (const auto& [text, column] : names)
        if (lower == text || name == text)
            return column;
    if (name == "Документ")
        return DocumentColumn;
    return -1;
}

// The fields are views into the line and last only as long as its text. Empty fields keep their
// place: 7;;5 gives three, and an empty line gives one.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        fields.push_back(trimmed(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

} // namespace

bool account_before(const std::string& a, const std::string& b) {
    if (all_digits(a) && all_digits(b)) {
        // With leading zeros dropped, the longer remainder is the larger number, so 9 stands
        // before 10 and no conversion can overflow. For zeros alone the search gives npos, which
        // std::min turns into the size, leaving an empty view.
        const std::string_view x = std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
        const std::string_view y = std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
        if (x.size() != y.size())
            return x.size() < y.size();
        if (x != y)
            return x < y;
    }
    // Numbers of equal value come here too, so 007 stands before 7 and they remain two accounts.
    return a < b;
}

struct PenaltyTable::Reader {
    Reader(std::FILE* f, std::wstring n) : file(f), name(std::move(n)) {}
    std::FILE* file;
    std::wstring name;
    std::vector<char> buffer = std::vector<char>(1 << 20);
    std::size_t pos = 0;
    std::size_t len = 0;
    bool ended = false;
    long line_number = 0;
    std::string line;
    bool line_held = false;  // `line` is the first row of the next account
    bool started = false;
    bool accounts = true;
    std::array<int, ColumnCount> columns{AccountColumn, DateColumn, AmountColumn, DocumentColumn};
    std::optional<std::string> last_account;

    ~Reader() { std::fclose(file); }

    // A line may span several fills of the buffer, so it is put together piece by piece. The line
    // feed is dropped, a carriage return before it is left for trimmed, and text after the last
    // feed still counts as a line.
    bool read_line() {
        line.clear();
        for (;;) {
            if (pos == len) {
                if (ended)
                    return !line.empty();
                len = std::fread(buffer.data(), 1, buffer.size(), file);
                pos = 0;
                if (len == 0) {
                    ended = true;
                    if (line.empty())
                        return false;
                    ++line_number;
                    return true;
                }
            }
            const char* start = buffer.data() + pos;
            const void* feed = std::memchr(start, '\n', len - pos);
            if (feed) {
                const std::size_t n = static_cast<const char*>(feed) - start;
                line.append(start, n);
                pos += n + 1;
                ++line_number;
                return true;
            }
            line.append(start, len - pos);
            pos = len;
        }
    }

    // The next line with something on it; the header, once, is read into the columns.
    bool next_row() {
        while (read_line()) {
            // A byte order mark left in place would keep the first field from matching a column
            // name or a date.
            if (line_number == 1 && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            if (trimmed(line).empty())
                continue;
            if (!started) {
                started = true;
                if (take_header())
                    continue;
                const std::vector<std::string_view> fields = fields_of(line);
                // No header: a date in the first field means the table has no account column.
                if (date_of(fields[0])) {
                    accounts = false;
                    columns = {-1, 0, 1, 2};
                }
            }
            return true;
        }
        // Marks a table without rows as looked at, so that has_accounts does not try to read it
        // again.
        started = true;
        return false;
    }

    // One known name is enough to make the line a header. Columns it does not name become -1
    // instead of keeping their default place, and a repeated name keeps its first place:
    // date;amount;account gives {2, 0, 1, -1}.
    bool take_header() {
        const std::vector<std::string_view> fields = fields_of(line);
        std::array<int, ColumnCount> found{-1, -1, -1, -1};
        bool any = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int column = column_named(fields[i]);
            if (column >= 0 && found[column] < 0) {
                found[column] = static_cast<int>(i);
                any = true;
            }
        }
        if (!any)
            return false;
        columns = found;
        accounts = found[AccountColumn] >= 0;
        return true;
    }

    // The account field of the line, found without splitting the rest of it.
    std::string_view account_of(std::string_view text) const {
        if (!accounts)
            return {};
        for (int field = 0; field < columns[AccountColumn]; ++field) {
            const std::size_t semicolon = text.find(';');
            if (semicolon == std::string_view::npos)
                return {};
            text.remove_prefix(semicolon + 1);
        }
        return trimmed(text.substr(0, text.find(';')));
    }
};

namespace {

// Returns what is wrong, or nothing once the row is filled. The row is written only after both the
// date and the amount have passed.
std::optional<std::wstring> take_row(const std::vector<std::string_view>& fields, const std::array<int, 4>& columns, TableRow& row) {
    const auto field = [&](int column) -> std::string_view {
        const int at = columns[column];
        // A column the table lacks and a row cut short both read as empty, which is a fault for
        // the date and the amount but not for the document.
        return at >= 0 && static_cast<std::size_t>(at) < fields.size() ? fields[at] : std::string_view();
    };
    const std::string_view date = field(DateColumn), amount = field(AmountColumn);
    const auto day = date_of(date);
    if (!day)
        return in_language(L"not a date (D.M.YYYY): ", L"не дата (Д.М.ГГГГ): ") + from_utf8(std::string(date));
    const auto kopecks = read_kopecks(amount);
    if (!kopecks || *kopecks < 0)
        return in_language(L"not an amount: ", L"не сумма: ") + from_utf8(std::string(amount));
    row.date = *day;
    row.amount = *kopecks;
    const std::string_view document = field(DocumentColumn);
    row.document.clear();
    if (!document.empty())
        row.document = from_utf8(std::string(document));
    return std::nullopt;
}

} // namespace

void read_rows(AccountRows& rows) {
    rows.rows.clear();
    std::string_view text = rows.lines;
    std::size_t index = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::vector<std::string_view> fields = fields_of(text.substr(0, end));
        // Counts on each line ending in a feed, as PenaltyTable::next writes them; that is what
        // lets the text shrink to nothing.
        text.remove_prefix(end + 1);
        TableRow row;
        if (const auto what = take_row(fields, rows.columns, row)) {
            if (!rows.fault)
                rows.fault = TableFault{rows.table, rows.line_numbers[index], *what};
        } else {
            rows.rows.push_back(std::move(row));
        }
        // Moves on for faulty rows as well, to stay level with line_numbers.
        ++index;
    }
}

void read_account_rows(PenaltyAccount& account) {
    read_rows(account.debt_lines);
    read_rows(account.payment_lines);
    account.debts.clear();
    account.payments.clear();
    for (const TableRow& row : account.debt_lines.rows)
        account.debts.push_back({row.amount, row.date, row.document});
    for (const TableRow& row : account.payment_lines.rows)
        account.payments.push_back({row.amount, row.date, row.document});
    // A fault already on the account stays; otherwise one in the debts goes before one in the
    // payments.
    if (!account.fault)
        account.fault = account.debt_lines.fault ? account.debt_lines.fault : account.payment_lines.fault;
}

PenaltyTable::PenaltyTable(std::FILE* file, std::wstring name) : reader_(std::make_unique<Reader>(file, std::move(name))) {}
PenaltyTable::~PenaltyTable() = default;

// Peeks at the first row and holds it for next, so asking loses nothing. Once next has read an
// account, last_account keeps the answer available even at the end of the table.
std::optional<bool> PenaltyTable::has_accounts() {
    Reader& r = *reader_;
    if (!r.started && !r.line_held)
        r.line_held = r.next_row();
    if (!r.line_held && r.last_account == std::nullopt)
        return std::nullopt;
    return r.accounts;
}

bool PenaltyTable::next(AccountRows& out) {
    Reader& r = *reader_;
    out.rows.clear();
    out.lines.clear();
    out.line_numbers.clear();
    out.fault.reset();
    if (!r.line_held && !r.next_row())
        return false;
    r.line_held = false;
    // A copy, because account_of gives a view into the reader's line, which next_row overwrites
    // below.
    out.account = std::string(r.account_of(r.line));
    out.table = r.name;
    out.first_line = r.line_number;
    out.columns = r.columns;
    if (r.accounts && out.account.empty())
        out.fault = TableFault{r.name, r.line_number, in_language(L"no account", L"нет лицевого счета")};
    // account_before is false for equal accounts too, so one that comes back after others is also
    // out of order. last_account does not move on a fault: in 5, 3, 5, 7 the 3 and the second 5
    // are faults and 7 is accepted.
    if (r.last_account && !account_before(*r.last_account, out.account)) {
        out.fault = TableFault{r.name, r.line_number,
                               in_language(L"the account stands out of order (sort the table by account)",
                                           L"лицевой счет стоит не по порядку (отсортируйте таблицу по лицевому счету)"),
                               true};
    } else {
        r.last_account = out.account;
    }
    for (;;) {
        out.lines.append(r.line).push_back('\n');
        out.line_numbers.push_back(r.line_number);
        if (!r.next_row())
            return true;
        if (r.account_of(r.line) != out.account) {
            // The first row of another account has already been read, so it is kept for the next
            // call.
            r.line_held = true;
            return true;
        }
    }
}

PenaltyAccounts::PenaltyAccounts(PenaltyTable& debts, PenaltyTable& payments) : debts_(debts), payments_(payments) {}

bool PenaltyAccounts::fetch(PenaltyTable& table, std::optional<AccountRows>& held, bool& ended) {
    if (held || ended)
        return held.has_value();
    AccountRows rows;
    if (!table.next(rows)) {
        ended = true;
        return false;
    }
    held = std::move(rows);
    return true;
}

bool PenaltyAccounts::next(PenaltyAccount& out) {
    out.debts.clear();
    out.payments.clear();
    out.fault.reset();
    for (;;) {
        const bool have_debts = fetch(debts_, held_debts_, debts_ended_);
        const bool have_payments = fetch(payments_, held_payments_, payments_ended_);
        if (!have_debts && !have_payments)
            return false;
        // An account out of order is answered at once, and its rows in the other table passed over.
        for (std::optional<AccountRows>* held : {&held_debts_, &held_payments_}) {
            if (*held && (*held)->fault && (*held)->fault->out_of_order) {
                out.account = (*held)->account;
                out.fault = (*held)->fault;
                out.debt_lines = AccountRows{};
                out.payment_lines = AccountRows{};
                // Its rows may still lie ahead in the other table; the check at the end of the
                // loop drops them.
                misplaced_.insert(out.account);
                held->reset();
                return true;
            }
        }
        // The account that stands first is taken; when neither is before the other they are the
        // same, and both are taken. With debts at 5 and payments at 7 only the debts go out, and
        // the payments of 7 stay held.
        const bool take_debts = have_debts && (!have_payments || !account_before(held_payments_->account, held_debts_->account));
        const bool take_payments =
            have_payments && (!have_debts || !account_before(held_debts_->account, held_payments_->account));
        out.account = take_debts ? held_debts_->account : held_payments_->account;
        out.debt_lines = AccountRows{};
        out.payment_lines = AccountRows{};
        if (take_debts) {
            out.debt_lines = std::move(*held_debts_);
            out.fault = out.debt_lines.fault;
            held_debts_.reset();
        }
        if (take_payments) {
            out.payment_lines = std::move(*held_payments_);
            if (!out.fault)
                out.fault = out.payment_lines.fault;
            if (!take_debts && !out.fault)
                out.fault = TableFault{out.payment_lines.table, out.payment_lines.first_line,
                                       in_language(L"payments of an account with no debts (or its debts stand out of order)",
                                                   L"платежи лицевого счета без долгов (или его долги стоят не по порядку)")};
            held_payments_.reset();
        }
        if (misplaced_.count(out.account))
            continue;
        return true;
    }
}
