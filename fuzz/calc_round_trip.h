// The property every calculation-file reader must keep, whatever bytes it is given: it answers
// one of the six codes and never crashes, and a calculation it read is saved by its writer as a
// file that reads back to the very same calculation (the written file is written again unchanged).
#pragma once

#include "files/io_error.h"
#include "fuzz/fuzz_input.h"

#include <fstream>
#include <iterator>

namespace fuzz {

inline std::string file_bytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read(path, calc) and Write(path, calc) are one kind's reader and writer; Check(calc) looks at
// what a successful read gave (a computation that must not fail on it).
template <class Calc, class Read, class Write, class Check>
void check_calc_file(const std::uint8_t* data, std::size_t size, Read read, Write write, Check check)
{
    static FuzzInputFile input;
    static FuzzScratchFolder scratch;
    static const std::wstring first = scratch.wide("first.kbx");
    static const std::wstring second = scratch.wide("second.kbx");

    Calc calc{};
    const IO_Error::ErrorCode code = read(input.hold(data, size), calc);
    FUZZ_CHECK(code >= IO_Error::Success && code <= IO_Error::WrongCalcId);
    if (code != IO_Error::Success) return;
    check(calc);

    FUZZ_CHECK(write(first, calc) == IO_Error::Success);
    Calc again{};
    FUZZ_CHECK(read(first, again) == IO_Error::Success);
    FUZZ_CHECK(write(second, again) == IO_Error::Success);
    FUZZ_CHECK(file_bytes(first) == file_bytes(second));
}

} // namespace fuzz
