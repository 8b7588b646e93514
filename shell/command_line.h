// What the windowed program's command line asks for: a calculation file to open, or only its
// help or version, which are printed without opening the window.
#pragma once

#include <optional>
#include <span>
#include <string>

struct CommandLine {
    std::optional<int> exit_code;  // set when the program answers and ends without a window
    std::string out;               // what goes to standard output, then
    std::string err;               // what goes to standard error, then
    std::string file;              // the calculation file to open at start; empty for none
};

// Reads the arguments after the program's name. "--help" and "--version" are answered wherever
// they stand; any other word that starts with "-" is refused with the usage; "--" ends the
// options, so a file whose name starts with "-" still opens. The texts are in the running
// language.
CommandLine read_command_line(std::span<const std::string> args);
