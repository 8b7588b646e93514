// The calculation files (.kbx) of the summary, simple and days calculations: reading and writing.
//
// Every reader returns a code and never throws. What the calling pane does with it:
// - Success: take the path as the calculation's file name, clear its modified mark and show and
//   compute what was read.
// - Any other code: the file name and the modified mark stay as they were, except that the
//   summary reader has already reset its calculation for every code but OpenFailed (so the
//   summary pane clears its file name and modified mark as its own reset does).
// Every writer first reads back what it is about to write: a calculation its reader would refuse
// (a rate that is no finite number, say) gives WrongFormat, and the file at the path stays as it was.
// A failed read leaves behind what it had read before the faulty line: the summary calculation
// its settings, end date and the complete records before it; the simple and days calculations
// their old values with the fields read so far replaced.
#pragma once

#include "files/io_error.h"

#include <string>

struct ComplexCalc;
struct SimpleCalc;
struct DaysCalc;
struct PenaltyCalculation;
class RateTables;

// Resets `calc` (defaults from `rates`) once the file is open, then reads "ComplexCalc" into it;
// the records are appended in file order.
IO_Error::ErrorCode read_complex_calc(const std::wstring& path, ComplexCalc& calc, const RateTables& rates);
IO_Error::ErrorCode write_complex_calc(const std::wstring& path, const ComplexCalc& calc);

// Reads "SimpleCalc"; on success the first-day option of the days dialog is offered again.
IO_Error::ErrorCode read_simple_calc(const std::wstring& path, SimpleCalc& calc);
IO_Error::ErrorCode write_simple_calc(const std::wstring& path, const SimpleCalc& calc);

// Reads "DaysCalc"; the result is not stored and stays as it was (the pane counts it again).
IO_Error::ErrorCode read_days_calc(const std::wstring& path, DaysCalc& calc);
IO_Error::ErrorCode write_days_calc(const std::wstring& path, const DaysCalc& calc);

// The penalty calculation. Its first line is "penalty_ver=1", not "ver=", so that a program that
// knows only the three kinds above refuses it as a file of the wrong format rather than taking it
// for one of them; a file of those kinds (its first line "ver=") is WrongCalcId here.
IO_Error::ErrorCode read_penalty_calc(const std::wstring& path, PenaltyCalculation& calc);
IO_Error::ErrorCode write_penalty_calc(const std::wstring& path, const PenaltyCalculation& calc);

// The kinds in the order the Open command offers a file to them; a penalty calculation is told
// apart by its first line before the others are asked.
enum class CalcKind { Summary, Simple, Days, Penalty };

struct OpenedCalc {
    IO_Error::ErrorCode code;
    CalcKind kind; // the reader that gave the code
};

// The kind of calculation a file holds, found from its first two lines before anything is read
// into a calculation: Success and the kind, or the code the readers give for those lines
// (OpenFailed, WrongFormat, WrongVersion, or WrongCalcId for an identification line no reader
// knows, with the kind of the last reader asked).
OpenedCalc probe_calc_kind(const std::wstring& path);

// Offers the file to the summary, simple and days readers in that order until one answers
// anything but WrongCalcId. As with the Open command, the summary calculation is reset even when
// the file turns out to be of another kind.
OpenedCalc open_calc_file(const std::wstring& path, ComplexCalc& summary, SimpleCalc& simple,
                          DaysCalc& days, const RateTables& rates);
