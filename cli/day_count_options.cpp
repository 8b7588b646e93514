#include "cli/day_count_options.h"

#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"

#include <array>
#include <utility>

const std::vector<OptionSpec> kDayCountOptions = {{"--method", 1}, {"--first-day", 0}, {"--one-day-off", 0}};

std::optional<int> parse_method(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, int>, 10> kMethods = {{
        {"calendar", CalendarDays},
        {"us360", American360},
        {"eu360", European360},
        {"days-off", DaysOffAndHolidays},
        {"working", WorkingDays},
        {"0", CalendarDays},
        {"1", American360},
        {"2", European360},
        {"3", DaysOffAndHolidays},
        {"4", WorkingDays},
    }};
    for (const auto& [name, method] : kMethods)
        if (name == text)
            return method;
    return std::nullopt;
}

DayCountChoice day_count_choice(const ParsedArgs& args)
{
    DayCountChoice choice;
    if (const std::string* method = args.value("--method")) {
        const auto code = parse_method(*method);
        if (!code)
            throw InputError(cli_text(CliText::BadMethod, {arg_text(*method)}));
        choice.method = *code;
    }
    choice.two_days_off = !args.has("--one-day-off");
    choice.first_day = args.has("--first-day");
    return choice;
}
