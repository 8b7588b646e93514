#include "cli/commands.h"

#include "cli/data_files.h"
#include "cli/day_count_options.h"

#include <initializer_list>

namespace {

std::vector<OptionSpec> joined(std::initializer_list<std::vector<OptionSpec>> groups)
{
    std::vector<OptionSpec> all{{"--json", false}, {"--lang", true}};
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"days", {"START", "END"}, joined({kDayCountOptions, kHolidaysOptions}), run_days},
        {"simple", {},
         joined({{{"--amount", true}, {"--from", true}, {"--to", true}, {"--rate", true}, {"--per", true},
                  {"--denom", true}, {"--vat", true}},
                 kDayCountOptions, kHolidaysOptions, kRatesOptions}),
         run_simple},
        {"open", {"FILE.kbx"}, joined({kHolidaysOptions}), run_open},
        {"state-tax", {"PRICE"}, joined({{{"--individual", false}, {"--date", true}}}), run_state_tax},
        {"vat", {"AMOUNT"}, joined({{{"--rate", true}}, kRatesOptions}), run_vat},
    };
    return table;
}

}  // namespace

const Command* find_command(std::string_view name)
{
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}
