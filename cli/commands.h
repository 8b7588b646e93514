// The subcommands of tallimo-cli: their names, arguments and options, and what each one runs.
// A command reads its input, asks the engine and returns its figures as a report; it prints
// nothing itself.
#pragma once

#include "calculators/simple_calc.h"
#include "cli/args.h"
#include "cli/report.h"
#include "files/calc_files.h"
#include "rates/days_calc.h"

#include <memory>
#include <string_view>
#include <vector>

struct ComplexCalc;
class RateTables;
struct SimpleCalc;
struct SimpleCalcResult;
class Calcs;

struct Command {
    std::string_view name;
    std::vector<std::string_view> positionals;  // their names, as the messages show them
    std::vector<OptionSpec> options;            // --json and --lang come on top
    Section (*run)(const ParsedArgs& args);
    // A command that writes its own output (a batch streams its rows) and gives the exit status.
    int (*write)(const ParsedArgs& args) = nullptr;
    // The positionals may be left out.
    bool positionals_optional = false;
};

// The command of that name; null when there is none.
const Command* find_command(std::string_view name);

Section run_days(const ParsedArgs& args);
Section run_simple(const ParsedArgs& args);
Section run_open(const ParsedArgs& args);
Section run_state_tax(const ParsedArgs& args);
Section run_vat(const ParsedArgs& args);
Section run_fill_key_rate(const ParsedArgs& args);
int write_penalty(const ParsedArgs& args);
extern const std::vector<OptionSpec> kPenaltyOptions;

// The summary calculation's records and totals as its pane shows them.
Section summary_report(const std::shared_ptr<ComplexCalc>& calc, const Calcs& calcs);

// A calculation file of any kind, read as the Open command reads it: the calculation of its kind
// filled in. A file that cannot be read is an InputError with its code's text.
struct CalculationFile {
    std::shared_ptr<ComplexCalc> summary;  // shared with the rows a report streams out
    SimpleCalc simple;
    DaysCalc days;
    CalcKind kind;
};
CalculationFile read_calculation_file(const std::wstring& path, const RateTables& rates);

// The simple calculation's figures; reversed dates are an InputError with the program's message.
SimpleCalcResult computed_simple(SimpleCalc& calc, const Calcs& calcs);
