// The summary calculation's file reader, and the computation of whatever it accepted.
#include "calendar/calcs.h"
#include "files/calc_files.h"
#include "fuzz/calc_round_trip.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const RateTables rates;
    static const Calcs calcs;
    fuzz::check_calc_file<ComplexCalc>(
        data, size, [](const std::wstring& path, ComplexCalc& calc) { return read_complex_calc(path, calc, rates); },
        write_complex_calc, [](ComplexCalc& calc) { compute_summary(calc, calcs); });
    return 0;
}
