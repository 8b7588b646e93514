// The two ways a run of the command line fails, each with the exit status a script sees.
#pragma once

#include <string>
#include <utility>

// A failure with the message the command line reports for it.
class CliError {
public:
    explicit CliError(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& message() const { return message_; }

private:
    std::wstring message_;
};

// The command line does not fit the interface (unknown command or option, a missing argument):
// exit status 2, the message and the usage on standard error.
class UsageError : public CliError {
public:
    using CliError::CliError;
};

// Bad input, a file error or a computation that cannot be done: exit status 1, the message on
// standard error and nothing on standard output.
class InputError : public CliError {
public:
    using CliError::CliError;
};
