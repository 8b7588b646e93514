// The holidays file and the rates file a command reads: the one its options name, or the one the
// program itself would load beside the executable under the law setting.
#pragma once

#include "cli/args.h"

#include <string>
#include <string_view>
#include <vector>

class Calcs;
class RateTables;

// --holidays FILE, --no-holidays, --law ru|general.
extern const std::vector<OptionSpec> kHolidaysOptions;
// --rates FILE, --law ru|general.
extern const std::vector<OptionSpec> kRatesOptions;

// Fills the holiday calendar: the named file, none at all with --no-holidays, or the program's
// own file. A file with any defect is an InputError with the program's message for it: no figure
// may come from half a calendar. The path read; empty with --no-holidays.
std::wstring load_holidays(const ParsedArgs& args, Calcs& calcs);

// Fills the rate lists: the named file, which must exist, or the program's own file, which falls
// back to the built-in lists when it is missing, as the program does.
void load_rates(const ParsedArgs& args, RateTables& rates);

// A notice of what the data files do not vouch for (panes/data_notices.h), on standard error
// beside the figures; the exit code stays the command's. Nothing for an empty notice.
void tell_notice(const std::wstring& notice);

// InputError "<cannot_open>: <path>: <reason>" unless path is a file that can be read.
void require_readable_file(const std::wstring& path, std::wstring_view cannot_open);
