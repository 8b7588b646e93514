// The result codes of reading and writing calculation files, and the exception that carries one
// out of the depths of a reader. Readers catch it themselves, so callers only ever see a code.
#pragma once

#include <exception>

class IO_Error : public std::exception {
public:
    enum ErrorCode {
        Success = 0,
        OpenFailed = 1,   // the file cannot be opened (or, when saving, created)
        WrongFormat = 2,  // a line does not have the expected key or value
        WrongVersion = 3, // the version is not 1
        IoError = 4,      // any other failure: exhausted memory, a write that did not reach the disk
        WrongCalcId = 5,  // the file holds another kind of calculation
    };

    explicit IO_Error(ErrorCode code) : code_(code) {}
    ErrorCode code() const { return code_; }
    const char* what() const noexcept override { return "calculation file error"; }

private:
    ErrorCode code_;
};
