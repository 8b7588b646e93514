// A calculation as a document to attach to a claim: a heading, the table of its periods with each
// period's interest written as its formula, the totals, and the settings it was computed under in
// words. Made from the figures exactly as the engine computes them, in the running language; the
// writers (HTML, CSV, PDF) only lay it out.
#pragma once

#include "calendar/calc_date.h"

#include <string>
#include <utility>
#include <vector>

class Calcs;
struct ComplexCalc;
struct SimpleCalc;

struct Report {
    using Line = std::pair<std::wstring, std::wstring>;  // a label and its value

    std::wstring title;                      // what was calculated
    std::vector<Line> heading;               // the end date or the period, the day the report was made
    struct Column {
        std::wstring title;
        bool figure = false;      // aligned right
        bool keep_whole = false;  // never broken across lines (dates, figures, rates)
        int width_percent = 0;    // of the page's width; 0 for what is left
    };
    std::vector<Column> columns;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<Line> totals;
    std::wstring settings_title;
    std::vector<std::wstring> settings;      // a line each
};

// Where the report was made and with what: the day (the user's local date) and the holidays file
// the day count used, with its years.
struct ReportContext {
    CalcDate made_on;
    std::wstring holidays_file;  // the file's name; empty when no holidays file was read
    int first_year = 0;          // the years its entries cover; 0 when it has none
    int last_year = 0;
};

// The context of the running program: today, and the holidays file the calendar was read from.
ReportContext report_context(const Calcs& calcs, const std::wstring& holidays_path);

// Computes the calculation (as its pane does) and describes it.
Report make_summary_report(ComplexCalc& calc, const Calcs& calcs, const ReportContext& context);
Report make_simple_report(SimpleCalc& calc, const Calcs& calcs, const ReportContext& context);
