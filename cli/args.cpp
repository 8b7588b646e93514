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
        std::string value;
        if (equals != std::string::npos) {
            if (!spec->takes_value)
                throw UsageError(cli_text(CliText::UnexpectedArgument, {arg_text(arg)}));
            value = arg.substr(equals + 1);
        } else if (spec->takes_value) {
            if (i + 1 >= args.size())
                throw UsageError(cli_text(CliText::MissingValue, {arg_text(name)}));
            value = args[++i];
        }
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
