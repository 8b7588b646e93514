// How every figure the program shows is written: money and rates with two decimals, a daily rate
// with three, a percent as short as it is exact to six places. The fields, the summary's list, the
// rate lists, the reports and the command line all take their figures from here, so the form of a
// figure is decided in one place. A value with no finite figure (an overflow, a rate that leaves
// nothing to divide by) shows "—", never "inf" or "nan".
#pragma once

#include <string>

enum class FigureKind {
    Money,     // 1234.50
    Rate,      // a yearly or monthly rate: 12.00
    DailyRate, // 0.033
    Percent,   // 12.5%: a rate in words, as short as it is exact to six places
    Days,      // 300: a number of days such as a share's denominator (1/300), as short as a percent
};

// What stands for a figure there is none of.
inline constexpr wchar_t kNoFigure[] = L"\u2014";

// Whether the value has a figure to show at all; kNoFigure stands for one that has none.
bool has_figure(double value);

std::wstring figure_text(double value, FigureKind kind = FigureKind::Money);
// The same into out, whose room is used again, so that a list of thousands of figures is not an
// allocation for each; returns out's text.
const wchar_t* figure_text(double value, FigureKind kind, std::wstring& out);

// A printf-formatted text (wide format), as a message of the table that holds a figure is filled
// ("VAT %.1f%%"), as long as it needs: never cut; empty for a format that cannot be filled.
std::wstring format_figure(const wchar_t* format, ...);

// The figure as a document, a list or the command line writes it in the running language: money
// and rates with their thousands grouped, "1 180 000,00" (no-break spaces and a decimal comma) in
// Russian and "1,180,000.00" in English; a percent with the language's decimal sign, "7,75%". The
// panes show money so too, in their result fields and lists and in the amounts they fill in; the
// number reader reads both forms back, so a field the user edits afterwards still reads right.
std::wstring written_figure_text(double value, FigureKind kind = FigureKind::Money);
// The same into out, whose room is used again; returns out's text.
const wchar_t* written_figure_text(double value, FigureKind kind, std::wstring& out);
// The same as UTF-8 at the end of out, for a long text written straight to a file; returns how
// many characters it is (a no-break space is one character of two bytes).
std::size_t append_written_figure_utf8(std::string& out, double value, FigureKind kind = FigureKind::Money);

// The figure as figure_text writes it when that reads back as the very same number, else with
// every digit it needs: a calculation opened from a file computes with the figures it was saved
// with, not with their rounded look.
std::wstring exact_figure_text(double value, FigureKind kind = FigureKind::Money);
// The same in the written form (grouped, the language's decimal sign) when that is exact, as an
// amount the user typed is shown again.
std::wstring exact_written_figure_text(double value, FigureKind kind = FigureKind::Money);
