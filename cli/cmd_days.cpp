// tallimo-cli days START END: the days calculation.
#include "calendar/calcs.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/date_input.h"
#include "cli/day_count_options.h"
#include "panes/data_notices.h"

Section run_days(const ParsedArgs& args)
{
    const CalcDate start = read_date_argument("START", args.positionals[0]);
    const CalcDate end = read_date_argument("END", args.positionals[1]);
    const DayCountChoice count = day_count_choice(args);
    Calcs calcs;
    load_holidays(args, calcs);

    Section report;
    report.add("days", std::wstring(cli_text(CliText::NumberOfDays)),
               calcs.count_days(start, end, count.method, count.two_days_off, count.first_day));
    if (counts_by_holidays(count.method))
        tell_notice(holidays_notice(calcs, end));
    return report;
}
