// tallimo-cli penalty: the penalty calculation of a calculation file, or of a debts table and a
// payments table; tables with an account column are a batch, one result row per account.
#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/date_input.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "files/calc_files.h"
#include "penalty/penalty_batch.h"
#include "penalty/penalty_calculation.h"
#include "penalty/penalty_calendar.h"
#include "penalty/penalty_words.h"
#include "cli/report_output.h"
#include "reports/penalty_report.h"
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <chrono>
#include <charconv>
#include <cstring>

// Computes penalties for overdue debts, either as one calculation printed as a section or as a
// batch printed as CSV rows. write_penalty checks the report options, then takes write_file for a
// positional argument and write_tables otherwise; the latter passes tables with accounts on to
// write_batch. Each path loads a PenaltySetup and lays the command line's options over the
// defaults or the file's own. A single calculation is then computed, checked for a missing key
// rate, written as a report if asked and printed last. The setup must outlive the computing, which
// uses its rule set and calendar by pointer or reference.
const std::vector<OptionSpec> kPenaltyOptions = {
    {"--rules", 1},   {"--rules-file", 1}, {"--to", 1},      {"--debts", 1},      {"--payments", 1},
    {"--keep-due-dates", 0}, {"--oldest-first", 0}, {"--moratorium", 1}, {"--percent", 1}, {"--cap", 1},
    {"--threads", 1}, {"--shard", 1},      {"--report", 1},  {"--output", 1},     {"--reports", 1},
};

namespace {

std::wstring word(PenaltyWord w) { return penalty_word(w); }
// Amounts stay whole kopecks through the calculation and are divided only for output: 12345
// becomes 123.45.
Money money(Kopecks k) { return Money{static_cast<double>(k) / 100.0}; }

// Everything a penalty calculation reads besides its debts and payments.
struct PenaltySetup {
    Calcs calcs;
    std::wstring holidays_path;
    RateTables rates;
    PenaltyRules rules;
    // Found in rules and not owned, so rules must not be read again or changed while this is in
    // use. It is null until load_rules has succeeded.
    const PenaltyRuleSet* set = nullptr;
    // Empty until the holidays and rates are loaded, because it is built from both.
    std::unique_ptr<PenaltyCalendar> calendar;
};

// Reads the file named by --rules-file, or the default one, and looks the set up by name. It
// either leaves setup.set pointing at a set or throws, so the callers don't test it for null.
void load_rules(const ParsedArgs& args, PenaltySetup& setup, const std::string& name) {
    const std::string* file = args.value("--rules-file");
    const std::wstring path = file ? from_utf8(*file) : penalty_rules_file_path();
    require_readable_file(path, in_language(L"Can't open the penalty rules file", L"Не могу открыть файл правил неустойки"));
    setup.rules = read_penalty_rules(path);
    setup.set = setup.rules.find(name);
    if (setup.set)
        return;
    // The message lists the names that do exist, with a comma before each but the first: "a, b".
    std::wstring known;
    for (const PenaltyRuleSet& set : setup.rules.sets)
        known += (known.empty() ? L"" : L", ") + from_utf8(set.name);
    std::wstring message = in_language(L"No rule set ", L"Нет набора правил ") + arg_text(name) + in_language(L" in ", L" в ") + path +
                           in_language(L"; there are: ", L"; есть: ") + known;
    for (const PenaltyRulesError& e : setup.rules.errors)
        message += L"\n  " + path + (e.line ? L":" + std::to_wstring(e.line) : L"") + L": " + e.what;
    throw InputError(message);
}

void load_setup(const ParsedArgs& given, PenaltySetup& setup, const std::string& rules_name) {
    // Penalties are a matter of Russian law: its calendar and rates unless the command says otherwise.
    ParsedArgs args = given;
    // The default goes into a copy, as the caller's arguments are const; a --law given by the user
    // is kept.
    if (!args.has("--law"))
        args.add("--law", "ru");
    setup.holidays_path = load_holidays(args, setup.calcs);
    load_rates(args, setup.rates);
    load_rules(args, setup, rules_name);
    // Made last, from the holidays and key rates loaded above.
    setup.calendar = std::make_unique<PenaltyCalendar>(setup.calcs, setup.rates.key_rates);
}

// Turns the text into one of three caps: "none" into a default PenaltyCap, "10%" into a percentage
// of the debt, and a plain amount into kopecks. Whatever can't be read, and a zero or negative
// value, ends in the one error at the bottom.
PenaltyCap read_cap(const std::string& text) {
    if (text == "none")
        return {};
    // The test for an empty string has to stand before back(), which must not be called on one.
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) {
        // Only the last character is cut off, so "10%" is read as "10". A failure in this branch
        // goes to the error and isn't tried as an amount.
        const auto value = read_percent(std::string_view(text).substr(0, text.size() - 1));
        if (value && *value > 0)
            return {PenaltyCap::Kind::PercentOfDebt, *value, 0};
    } else if (const auto value = read_kopecks(text); value && *value > 0) {
        // The value is in kopecks: an amount of 1500 rubles is held as 150000.
        return {PenaltyCap::Kind::Amount, 0, *value};
    }
    throw InputError(in_language(L"--cap is none, a percent of the debt (10%) or an amount: ", L"--cap: none, процент долга (10%) или сумма: ") +
                     arg_text(text));
}

// The options of the command line over those of the calculation.
void apply_options(const ParsedArgs& args, PenaltyOptions& options) {
    // Each option changes its field only when given, so a file's own choice stands otherwise. This
    // flag and the next can switch a behaviour off but not on again.
    if (args.has("--keep-due-dates"))
        options.move_due_date = false;
    if (args.has("--oldest-first"))
        options.pay_named_debt = false;
    if (const std::string* m = args.value("--moratorium")) {
        if (*m != "on" && *m != "off")
            throw InputError(in_language(L"--moratorium is on or off: ", L"--moratorium: on или off: ") + arg_text(*m));
        options.optional_moratoria = *m == "on";
    }
    if (const std::string* p = args.value("--percent")) {
        const auto percent = read_percent(*p);
        // Zero is a valid percentage here, unlike in --cap, where a value must be above zero.
        if (!percent || *percent < 0)
            throw InputError(cli_text(CliText::BadNumber, {L"--percent", arg_text(*p)}));
        options.fixed_percent = *percent;
    }
    if (const std::string* c = args.value("--cap"))
        options.cap = read_cap(*c);
}

// Has to be called after compute_penalty and before the result is shown or written: without a key
// rate for some day the calculation has no usable figures. The message names that day.
void check_computed(const PenaltyResult& result) {
    if (result.status == PenaltyResult::Status::NoKeyRate)
        throw InputError(in_language(L"The rates file has no key rate for ", L"В файле ставок нет ключевой ставки на ") +
                         dotted_date(result.missing_rate_day));
}

// The order must match the cells written by debt_cells, which are placed by position.
std::vector<Column> debt_columns() {
    return {
        {"number", L"№"},
        {"due", word(PenaltyWord::DueDate)},
        {"amount", word(PenaltyWord::Debt)},
        {"document", word(PenaltyWord::Document), Shown::Both, false},
        {"paid", word(PenaltyWord::Paid)},
        {"left", word(PenaltyWord::Left)},
        {"penalty", word(PenaltyWord::Penalty)},
        {"capped", L"", Shown::JsonOnly},
    };
}

// number is the debt's place counted from 1; the stretches table refers to debts by the same
// number.
void debt_cells(const PenaltyDebtResult& d, std::size_t number, Cells& cells) {
    cells.integer(static_cast<std::int64_t>(number));
    cells.date(d.due);
    cells.money(money(d.debt.amount).value);
    cells.text(d.debt.document);
    cells.money(money(d.paid).value);
    cells.money(money(d.left).value);
    cells.money(money(d.penalty).value);
    cells.flag(d.capped);
}

// The order must match stretch_cells. The raw parts of the formula go to JSON only, while the
// composed formula goes to both outputs.
std::vector<Column> stretch_columns() {
    return {
        {"debt", L"№"},
        {"from", word(PenaltyWord::From)},
        {"to", word(PenaltyWord::To)},
        {"days", word(PenaltyWord::Days)},
        {"principal", L"", Shown::JsonOnly},
        {"share", L"", Shown::JsonOnly, false},
        {"rate", L"", Shown::JsonOnly},
        {"year_days", L"", Shown::JsonOnly},
        {"formula", word(PenaltyWord::Formula), Shown::Both, false},
        {"penalty", word(PenaltyWord::Penalty)},
    };
}

void stretch_cells(const PenaltyStretch& s, std::size_t debt, Cells& cells) {
    cells.integer(static_cast<std::int64_t>(debt));
    cells.date(s.first);
    cells.date(s.last);
    cells.integer(static_cast<std::int64_t>(s.days));
    cells.money(money(s.principal).value);
    // The share is written as a fraction, such as 1/300, and not as a decimal, which would have to
    // be rounded.
    cells.text(std::to_wstring(s.share.numerator) + L"/" + std::to_wstring(s.share.denominator));
    // The rate is held as a whole number of ten-thousandths of a percent, so 85000 is shown as
    // 8.5.
    cells.percent(static_cast<double>(s.rate) / 10000.0);
    cells.integer(static_cast<std::int64_t>(s.year_days));
    cells.text(stretch_words(s));
    cells.money(money(s.penalty).value);
}

// One calculation: its debts, the stretches of each and the totals.
Section result_section(const PenaltyRuleSet& rules, const CalcDate& end, std::shared_ptr<const PenaltyResult> result) {
    // A table asks for rows by one index, so the nested stretches are laid out flat: debts with
    // two stretches and one stretch give (0,0), (0,1), (1,0), and row 2 is the first stretch of
    // the second debt.
    std::vector<std::pair<std::size_t, std::size_t>> stretches;  // (debt, stretch)
    for (std::size_t d = 0; d < result->debts.size(); ++d)
        for (std::size_t s = 0; s < result->debts[d].stretches.size(); ++s)
            stretches.emplace_back(d, s);
    // The row functions below run when the section is written, after this function has returned.
    // They therefore capture the shared pointer and the flat list by value.
    Section report;
    report.title = rules_title(rules);
    report.add("rules", word(PenaltyWord::RuleSet), from_utf8(rules.name))
        .add("end_date", word(PenaltyWord::EndDate), end)
        .add("debts", L"",
             Table{debt_columns(), result->debts.size(),
                   [result](std::size_t i, Cells& cells) { debt_cells(result->debts[i], i + 1, cells); }})
        .add("stretches", L"",
             Table{stretch_columns(), stretches.size(),
                   [result, stretches](std::size_t i, Cells& cells) {
                       const auto [d, s] = stretches[i];
                       // Adding 1 makes the number agree with the "number" column of the debts
                       // table.
                       stretch_cells(result->debts[d].stretches[s], d + 1, cells);
                   }})
        .add("total_debt", word(PenaltyWord::Debt), money(result->total_debt))
        .add("paid", word(PenaltyWord::Paid), money(result->paid))
        .add("left", word(PenaltyWord::Left), money(result->left))
        .add("penalty", word(PenaltyWord::Penalty), money(result->penalty));
    // The advance is shown only when it isn't zero, so readers of the JSON can't count on the key
    // being there.
    if (result->advance)
        report.add("advance", word(PenaltyWord::Advance), money(result->advance));
    return report;
}

// Returns an open file or throws, never null. The caller takes over the handle.
std::FILE* open_table(const std::string& name) {
    const std::wstring path = from_utf8(name);
    require_readable_file(path, file_error_text(IO_Error::OpenFailed));
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    // Checked even after the test above, as the file can disappear or become unreadable between
    // the two calls.
    if (!file)
        throw InputError(std::wstring(file_error_text(IO_Error::OpenFailed)) + L": " + path);
    return file;
}

// The result of fwrite isn't looked at here, because stdout remembers an error and write_batch
// checks for it at the end.
void write_out(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A CSV field: quoted when it holds the separator, a quote or a line break.
std::string csv_field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    // Quotes inside the field are doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

// The result is UTF-8. The account is already in that encoding, so it is joined on after the
// translated words have been converted.
std::string fault_text(const std::string& account, const TableFault& f) {
    return to_utf8(f.table + in_language(L", line ", L", строка ") + std::to_wstring(f.line) + in_language(L", account ", L", лицевой счет ")) +
           account + ": " + to_utf8(f.what);
}

// Reads "2/8" as the pair {2, 8}: shard 2 of 8, counted from 0.
std::pair<unsigned, unsigned> read_shard(const std::string& text) {
    const std::size_t slash = text.find('/');
    unsigned k = 0, n = 0;
    const bool read = slash != std::string::npos &&
                      std::from_chars(text.data(), text.data() + slash, k).ec == std::errc() &&
                      std::from_chars(text.data() + slash + 1, text.data() + text.size(), n).ec == std::errc();
    // k must be below n, so 8/8 is refused and the last shard of eight is 7/8. The test for a
    // missing slash comes first in read, which keeps the pointer arithmetic within the text.
    if (!read || n == 0 || k >= n)
        throw InputError(in_language(L"--shard is K/N, K from 0 to N-1: ", L"--shard: K/N, K от 0 до N-1: ") + arg_text(text));
    return {k, n};
}

// An account's name as a file name of the reports folder: what could lead out of the folder or
// name a hidden file becomes "_".
std::wstring report_file_name(const std::string& account, const std::string& format) {
    // With the format "html", account "12/7" becomes "12_7.html", ".." becomes "_...html" and an
    // empty name becomes "_.html".
    std::wstring name = from_utf8(account);
    for (wchar_t& c : name)
        if (c == L'/' || c == L'\\' || c < 32 || c == 127)
            c = L'_';
    // Runs after the replacement, so a name that began with a slash already starts with "_" and
    // gets no second one.
    if (name.empty() || name.front() == L'.')
        name.insert(0, 1, L'_');
    return name + L"." + from_utf8(format);
}

// Prints a row for each account computed without a fault and returns the exit status: 0, or 2 if
// accounts were skipped. Faults in the options are thrown before the header is printed, so such a
// run leaves stdout empty.
int write_batch(const ParsedArgs& args, PenaltySetup& setup, PenaltyAccounts& accounts, const CalcDate& end) {
    BatchSettings settings;
    settings.rules = setup.set;
    settings.calendar = setup.calendar.get();
    settings.end_date = end;
    apply_options(args, settings.options);
    if (const std::string* t = args.value("--threads")) {
        unsigned threads = 0;
        // Zero threads is refused along with text that isn't a number; without the option the
        // setting keeps its default.
        if (std::from_chars(t->data(), t->data() + t->size(), threads).ec != std::errc() || threads == 0)
            throw InputError(cli_text(CliText::BadInteger, {L"--threads", arg_text(*t)}));
        settings.threads = threads;
    }
    // Assigns both fields at once: the shard's index and the number of shards.
    if (const std::string* s = args.value("--shard"))
        std::tie(settings.shard, settings.shards) = read_shard(*s);

    const std::string* reports = args.value("--reports");
    // Without --report the files in the folder are HTML.
    const std::string format = args.has("--report") ? *args.value("--report") : "html";
    std::wstring folder;
    ReportContext context;
    if (reports) {
        folder = from_utf8(*reports);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(*reports), error);
        // The error of create_directories isn't examined, because what counts is whether the
        // folder is there afterwards.
        if (!std::filesystem::is_directory(std::filesystem::path(*reports)))
            throw InputError(std::wstring(file_error_text(IO_Error::OpenFailed)) + L": " + folder);
        // Asked for only with reports, which are made from the detailed result; the CSV rows need
        // just the totals.
        settings.keep_stretches = true;
        context = report_context(setup.calcs, setup.holidays_path);
    }
    // The progress line uses a carriage return and an escape sequence, which would clutter a log,
    // so it is shown only when stderr is a terminal.
    const bool terminal = isatty(fileno(stderr));
    auto last_shown = std::chrono::steady_clock::now();
    // Written before the first account, so a batch with no accounts still gives a header. The
    // order of names matches the cells put together in the callback.
    write_out("account;debt;paid;left;penalty\n");
    std::string line;
    // The first function receives each outcome and the second the number of accounts done. They
    // share line and last_shown without a lock, so they depend on not being called at the same
    // time.
    const BatchCounts counts = run_penalty_batch(
        accounts, settings,
        [&](const BatchOutcome& o) {
            // A faulty account gets a message on stderr and no CSV row, and the batch goes on with
            // the next one.
            if (o.fault) {
                if (terminal)
                    std::fputs("\r\x1b[K", stderr);
                std::fprintf(stderr, "tallimo-cli: %s\n", fault_text(o.account, *o.fault).c_str());
                return;
            }
            const PenaltyResult& r = o.result;
            if (reports)
                write_report_file(make_penalty_report(*setup.set, o.input, r, {}, context), format,
                                  folder + L"/" + report_file_name(o.account, format));
            // Just the account needs quoting. The string is reused for each row and starts afresh
            // with this assignment.
            line = csv_field(o.account);
            for (const Kopecks k : {r.total_debt, r.paid, r.left, r.penalty})
                line += ';' + kopecks_text(k);
            line += '\n';
            write_out(line);
        },
        [&](std::size_t done) {
            const auto now = std::chrono::steady_clock::now();
            // Redraws at most about five times a second, so that many small accounts don't flood
            // the terminal.
            if (terminal && now - last_shown > std::chrono::milliseconds(200)) {
                last_shown = now;
                std::fprintf(stderr, "\r%s", to_utf8(in_language(L"accounts: ", L"лицевых счетов: ") + std::to_wstring(done)).c_str());
            }
        });
    if (terminal)
        std::fputs("\r\x1b[K", stderr);
    // Output is buffered, so a full disk may show up only at this flush, while ferror tells of an
    // earlier failed write. Without the check a cut-off table could pass for a complete one.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw InputError(from_utf8(std::strerror(errno)));
    if (counts.skipped) {
        std::fprintf(stderr, "tallimo-cli: %s\n",
                     to_utf8(in_language(L"accounts skipped: ", L"пропущено лицевых счетов: ") + std::to_wstring(counts.skipped)).c_str());
        // The rows of the good accounts have been written by now; the status tells a script that
        // the table isn't complete.
        return 2;
    }
    return 0;
}

// --report F --output PATH: the calculation as a document beside its figures.
void check_report_options(const ParsedArgs& args) {
    // A format needs a destination: a file for a single calculation or a folder for a batch.
    if (args.has("--report") && !args.has("--output") && !args.has("--reports"))
        throw UsageError(cli_text(CliText::MissingArgument, {L"--output"}));
    // --reports doesn't help here, because a single output file needs its format named.
    if (args.has("--output") && !args.has("--report"))
        throw UsageError(cli_text(CliText::MissingArgument, {L"--report"}));
}

void write_report(const ParsedArgs& args, const PenaltySetup& setup, const PenaltyInput& input, const PenaltyResult& result,
                  const ReportHeader& header) {
    const std::string* format = args.value("--report");
    const std::string* path = args.value("--output");
    // A report is optional, so without both options this does nothing and the callers needn't test
    // for it.
    if (!format || !path)
        return;
    const ReportContext context = report_context(setup.calcs, setup.holidays_path);
    write_report_file(make_penalty_report(*setup.set, input, result, header, context), *format, from_utf8(*path));
}

void write_section(const ParsedArgs& args, const Section& report) {
    if (args.has("--json"))
        write_json(stdout, report);
    else
        write_plain_text(stdout, report);
    // Catches a failed write here, so the command doesn't report success for output that was cut
    // short.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw InputError(from_utf8(std::strerror(errno)));
}

// Decides between a single calculation and a batch by whether the tables have an account column,
// and returns the exit status.
int write_tables(const ParsedArgs& args) {
    const std::string* debts_name = args.value("--debts");
    const std::string* payments_name = args.value("--payments");
    const std::string* rules = args.value("--rules");
    const std::string* to = args.value("--to");
    if (!debts_name || !payments_name || !rules || !to)
        throw UsageError(in_language(L"penalty on tables needs --debts, --payments, --rules and --to",
                                     L"для расчета по таблицам нужны --debts, --payments, --rules и --to"));
    // Read before the holidays, rates and rules are loaded, so a mistyped date is reported at
    // once.
    const CalcDate end = read_date_argument("--to", *to);
    PenaltySetup setup;
    load_setup(args, setup, *rules);
    PenaltyTable debts(open_table(*debts_name), from_utf8(*debts_name));
    PenaltyTable payments(open_table(*payments_name), from_utf8(*payments_name));
    // Reads from both tables, so it is declared after them and is destroyed before them.
    PenaltyAccounts accounts(debts, payments);
    const std::optional<bool> debt_accounts = debts.has_accounts(), payment_accounts = payments.has_accounts();
    // has_accounts may give no answer, and that isn't taken as a disagreement: the error needs two
    // definite answers that differ.
    if (debt_accounts && payment_accounts && *debt_accounts != *payment_accounts)
        throw InputError(in_language(L"Only one of the two tables has an account column",
                                     L"Столбец лицевого счета есть только в одной из двух таблиц"));
    // One table with the column is enough when the other gives no answer.
    if (debt_accounts.value_or(false) || payment_accounts.value_or(false))
        return write_batch(args, setup, accounts, end);

    PenaltyAccount account;
    PenaltyInput input;
    input.end_date = end;
    // Without an account column the rows form a single account, so next is called once. If it
    // yields nothing, the calculation goes on with no debts and no payments.
    if (accounts.next(account)) {
        // The rows have to be read before the fault is tested and before the debts and payments
        // are moved out.
        read_account_rows(account);
        if (account.fault)
            throw InputError(from_utf8(fault_text("", *account.fault)));
        input.debts = std::move(account.debts);
        input.payments = std::move(account.payments);
    }
    apply_options(args, input.options);
    // Held by a shared pointer because the tables of the section keep the result until they are
    // written.
    auto result = std::make_shared<PenaltyResult>(compute_penalty(*setup.set, input, *setup.calendar));
    check_computed(*result);
    // Tables carry no report header, so an empty one is passed; write_file passes the one from its
    // file.
    write_report(args, setup, input, *result, {});
    write_section(args, result_section(*setup.set, end, result));
    return 0;
}

// A penalty calculation file, with the rule set, the end date and the options the command line
// puts in place of its own.
int write_file(const ParsedArgs& args) {
    // A positional argument has already chosen the file, so debts or payments from tables would be
    // ambiguous.
    if (args.has("--debts") || args.has("--payments"))
        throw UsageError(in_language(L"a calculation file or --debts and --payments, not both",
                                     L"файл расчета или --debts и --payments, но не то и другое"));
    const std::wstring path = from_utf8(args.positionals[0]);
    require_readable_file(path, file_error_text(IO_Error::OpenFailed));
    PenaltyCalculation calc;
    const IO_Error::ErrorCode code = read_penalty_calc(path, calc);
    if (code != IO_Error::Success)
        throw InputError(std::wstring(file_error_text(code)) + L": " + path);
    // The file's rule set and end date are replaced before the setup is loaded and the input is
    // taken, as both steps read them from calc.
    if (const std::string* rules = args.value("--rules"))
        calc.rules = *rules;
    if (const std::string* to = args.value("--to"))
        calc.end_date = read_date_argument("--to", *to);
    PenaltySetup setup;
    // Uses the rule set's name from calc, which by now is the command line's if one was given.
    load_setup(args, setup, calc.rules);
    PenaltyInput input = calc.input();
    // Applied last to the input, so that the command line wins over the options saved in the file.
    apply_options(args, input.options);
    auto result = std::make_shared<PenaltyResult>(compute_penalty(*setup.set, input, *setup.calendar));
    check_computed(*result);
    write_report(args, setup, input, *result, calc.report_header);
    write_section(args, result_section(*setup.set, calc.end_date, result));
    return 0;
}

}  // namespace

// The report options are checked before any file is opened. The status returned is 0 unless a
// batch skipped accounts; other failures leave as exceptions.
int write_penalty(const ParsedArgs& args) {
    check_report_options(args);
    return args.positionals.empty() ? write_tables(args) : write_file(args);
}
