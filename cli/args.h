// Splitting a command's arguments into its positional arguments and its options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct OptionSpec {
    std::string_view name;  // with its dashes: "--rate"
    int takes_values;       // how many values follow it: 0 for a flag, 1, or 2 ("--moratorium FROM TO")
};

class ParsedArgs {
public:
    std::vector<std::string> positionals;

    bool has(std::string_view name) const { return value(name) != nullptr; }
    // The option's value ("" for a flag), its first for an option of two; null when the option
    // was not given.
    const std::string* value(std::string_view name) const;
    // Every value of the option, in order.
    std::vector<std::string> values(std::string_view name) const;
    void add(std::string name, std::string value) { options_.emplace_back(std::move(name), std::move(value)); }

private:
    std::vector<std::pair<std::string, std::string>> options_;
};

// Options are the arguments that begin with "--", in the form "--name value" or "--name=value";
// a lone "--" makes every later argument positional. Anything else is positional, so negative
// numbers ("-400") need no quoting. An option the command does not know, a missing value, a value
// given to a flag and an option given twice are usage errors (UsageError).
ParsedArgs parse_args(std::string_view command, std::span<const std::string> args,
                      std::span<const OptionSpec> options);

// The value of --lang wherever it stands, so that every message, even one about the rest of the
// command line, is in the chosen language. The last one counts; parse_args reports repetitions.
std::optional<std::string> language_argument(std::span<const std::string> args);

// An argument as the messages show it (arguments are UTF-8).
std::wstring arg_text(std::string_view arg);
