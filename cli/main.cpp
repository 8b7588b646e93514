// tallimo-cli: the calculators of Tallimo from the command line, without a window. It prints what
// the panes would show, computed by the engine's own operations.
#include "cli/args.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/finite_results.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace {

void write_out(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

void report_error(const std::wstring& message) { write_out(stderr, "tallimo-cli: " + to_utf8(message) + "\n"); }

// --lang chooses the language before anything is said, so that every message is in it.
void apply_language(std::span<const std::string> args)
{
    const auto lang = language_argument(args);
    if (!lang)
        return;
    if (*lang == "en" || *lang == "ru")
        set_current_language(*lang == "ru" ? 1 : 0);
    else
        throw InputError(cli_text(CliText::BadLanguage, {arg_text(*lang)}));
}

// Positional arguments the command expects, exactly as many.
void check_positionals(const Command& command, const ParsedArgs& args)
{
    if (args.positionals.size() < command.positionals.size() && !command.positionals_optional)
        throw UsageError(cli_text(CliText::MissingArgument, {arg_text(command.positionals[args.positionals.size()])}));
    if (args.positionals.size() > command.positionals.size())
        throw UsageError(cli_text(CliText::UnexpectedArgument, {arg_text(args.positionals[command.positionals.size()])}));
}

bool asks_for_help(std::span<const std::string> args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

int run(std::vector<std::string> args)
{
    apply_language(args);
    // --lang may stand before the command too.
    while (!args.empty() && (args[0] == "--lang" || args[0].starts_with("--lang=")))
        args.erase(args.begin(), args.begin() + (args[0] == "--lang" && args.size() > 1 ? 2 : 1));

    if (args.empty())
        throw UsageError(std::wstring(cli_text(CliText::NoCommand)));
    if (asks_for_help(args)) {
        write_out(stdout, to_utf8(cli_text(CliText::Usage)));
        return 0;
    }
    if (args[0] == "--version") {
        write_out(stdout, "tallimo-cli " TALLIMO_VERSION "\n");
        return 0;
    }
    const Command* command = find_command(args[0]);
    if (!command)
        throw UsageError(cli_text(CliText::UnknownCommand, {arg_text(args[0])}));
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    const ParsedArgs parsed = parse_args(command->name, rest, command->options);
    check_positionals(*command, parsed);
    if (command->write)
        return command->write(parsed);

    const Section report = command->run(parsed);
    require_finite_results(report);
    if (parsed.has("--json"))
        write_json(stdout, report);
    else
        write_plain_text(stdout, report);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw InputError(from_utf8(std::strerror(errno)));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        report_error(e.message());
        write_out(stderr, "\n" + to_utf8(cli_text(CliText::Usage)));
        return 2;
    } catch (const InputError& e) {
        report_error(e.message());
        return 1;
    } catch (const std::exception& e) {
        report_error(from_utf8(e.what()));
        return 1;
    }
}
