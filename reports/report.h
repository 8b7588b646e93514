// A calculation as a document to attach to a claim: its title, the court and the parties, the
// table of its periods (each with both its days included, the change and the document that opened
// it, the rate as the law words it, the formula and the interest), the totals, the settings that
// apply and the closing line. Made from the figures exactly as the engine computes them, in the
// running language; the writers (HTML, CSV, PDF, ODT) only lay it out.
#pragma once

#include "calendar/calc_date.h"
#include "summary/report_header.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Calcs;
struct ComplexCalc;
struct SimpleCalc;

// A cell of the table: its text as printed, and for a figure the number behind it, which a
// spreadsheet gets as a number.
struct ReportCell {
    std::wstring text;
    std::optional<double> number;
    int decimals = 2;  // of the number: 2 for money, 0 for a count of days

    ReportCell() = default;
    ReportCell(std::wstring t) : text(std::move(t)) {}
    ReportCell(std::wstring t, double n, int d = 2) : text(std::move(t)), number(n), decimals(d) {}
};

struct Report {
    using Line = std::pair<std::wstring, std::wstring>;  // a label and its value

    std::wstring title;
    std::vector<Line> parties;   // the court, the parties and the case, those the user filled in
    std::vector<Line> heading;   // the end date or the period, the day the report was made
    struct Column {
        std::wstring title;
        bool figure = false;      // aligned right
        bool keep_whole = false;  // never broken across lines (numbers, dates, the formula)
    };
    std::vector<Column> columns;
    std::vector<std::vector<ReportCell>> rows;
    std::vector<ReportCell> totals_row;  // under the table, in its columns
    std::vector<Line> totals;
    std::wstring settings_title;
    std::vector<std::wstring> settings;  // a line each
    std::vector<std::wstring> closing;   // who made the calculation, the day and the signature line
};

// Where the report was made and with what: the day (the user's local date), the holidays file
// the day count used, with its years.
struct ReportContext {
    CalcDate made_on;
    std::wstring holidays_file;  // the file's name; empty when no holidays file was read
    int first_year = 0;          // the years its entries cover; 0 when it has none
    int last_year = 0;
    // What the data files do not vouch for in the calculation (panes/data_notices.h), a line each
    // under the settings.
    std::vector<std::wstring> notices;
    // The last day the key-rate table is confirmed to, named with the rate's source; none when the
    // rates file does not say.
    std::optional<CalcDate> key_rate_confirmed;
};

// The context of the running program: today, and the holidays file the calendar was read from.
ReportContext report_context(const Calcs& calcs, const std::wstring& holidays_path);

// What a summary calculation computes, which its title says: interest under article 395 of the
// Civil Code when filled in with the key rate per year, a penalty when filled in with a fraction
// of it a day, a summary calculation otherwise.
enum class ReportKind { Summary, Article395, Penalty, Simple };
ReportKind summary_report_kind(const ComplexCalc& calc);
// The title a report of that kind has unless the user wrote another.
std::wstring default_report_title(ReportKind kind);

// The title (the user's, else default_title), the court and parties and the closing line.
void add_report_header(Report& report, const std::wstring& default_title, const ReportHeader& header, const ReportContext& context);

// Computes the calculation (as its pane does) and describes it, with the header kept in it.
Report make_summary_report(ComplexCalc& calc, const Calcs& calcs, const ReportContext& context);
Report make_simple_report(SimpleCalc& calc, const Calcs& calcs, const ReportContext& context);
