#include "cli/args.h"

#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "platform/base/text_convert.h"

#include <algorithm>

namespace {

const OptionSpec* find_option(std::span<const OptionSpec> options, std::string_view name)
{
    const auto it = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

const std::string* ParsedArgs::value(std::string_view name) const
{
    for (const auto& [option, value] : options_)
        if (option == name)
            return &value;
    return nullptr;
}

std::vector<std::string> ParsedArgs::values(std::string_view name) const
{
    std::vector<std::string> found;
    for (const auto& [option, value] : options_)
        if (option == name)
            found.push_back(value);
    return found;
}

std::wstring arg_text(std::string_view arg) { return from_utf8(arg); }

ParsedArgs parse_args(std::string_view command, std::span<const std::string> args,
                      std::span<const OptionSpec> options)
{
    ParsedArgs parsed;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_ended || !arg.starts_with("--")) {
            parsed.positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = find_option(options, name);
        if (!spec)
            throw UsageError(cli_text(CliText::UnknownOption, {arg_text(command), arg_text(name)}));
        if (parsed.has(name))
            throw UsageError(cli_text(CliText::RepeatedOption, {arg_text(name)}));
        std::vector<std::string> values;
        if (equals != std::string::npos) {
            if (spec->takes_values != 1)
                throw UsageError(cli_text(CliText::UnexpectedArgument, {arg_text(arg)}));
            values.push_back(arg.substr(equals + 1));
        }
        while (values.size() < static_cast<std::size_t>(spec->takes_values)) {
            // An option of two values never takes the next option for its second.
            const bool next_is_option = spec->takes_values > 1 && i + 1 < args.size() && args[i + 1].starts_with("--");
            if (i + 1 >= args.size() || next_is_option)
                throw UsageError(cli_text(CliText::MissingValue, {arg_text(name)}));
            values.push_back(args[++i]);
        }
        if (values.empty())
            values.emplace_back();
        for (std::string& value : values)
            parsed.add(name, std::move(value));
    }
    return parsed;
}

std::optional<std::string> language_argument(std::span<const std::string> args)
{
    std::optional<std::string> lang;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        if (args[i] == "--lang" && i + 1 < args.size())
            lang = args[i + 1];
        else if (args[i].starts_with("--lang="))
            lang = args[i].substr(7);
    }
    return lang;
}
