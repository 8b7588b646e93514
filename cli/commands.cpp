#include "cli/commands.h"

#include "cli/data_files.h"
#include "cli/day_count_options.h"

#include <initializer_list>

namespace {

std::vector<OptionSpec> joined(std::initializer_list<std::vector<OptionSpec>> groups)
{
    std::vector<OptionSpec> all{{"--json", 0}, {"--lang", 1}};
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"days", {"START", "END"}, joined({kDayCountOptions, kHolidaysOptions}), run_days},
        {"simple", {},
         joined({{{"--amount", 1}, {"--from", 1}, {"--to", 1}, {"--rate", 1}, {"--per", 1},
                  {"--denom", 1}, {"--vat", 1}},
                 kDayCountOptions, kHolidaysOptions, kRatesOptions}),
         run_simple},
        {"open", {"FILE.kbx"}, joined({{{"--report", 1}, {"--output", 1}}, kHolidaysOptions}), run_open},
        {"state-tax", {"PRICE"}, joined({{{"--individual", 0}, {"--date", 1}}}), run_state_tax},
        {"vat", {"AMOUNT"}, joined({{{"--rate", 1}}, kRatesOptions}), run_vat},
        {"fill-key-rate", {"FILE.kbx"},
         joined({{{"--output", 1}, {"--kind", 1}, {"--denom", 1}, {"--moratorium", 2}, {"--no-moratorium", 0}},
                 kHolidaysOptions, kRatesOptions}),
         run_fill_key_rate},
        {"penalty", {"FILE.kbx"}, joined({kPenaltyOptions, kHolidaysOptions, kRatesOptions}), nullptr, write_penalty, true},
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
