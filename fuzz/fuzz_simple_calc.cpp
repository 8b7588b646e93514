// The simple calculation's file reader, and the computation of whatever it accepted.
#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "files/calc_files.h"
#include "fuzz/calc_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Calcs calcs;
    // The computation brings the denominator within range, so it runs on a copy: the round trip
    // is of what the file held.
    fuzz::check_calc_file<SimpleCalc>(data, size, read_simple_calc, write_simple_calc,
                                      [](const SimpleCalc& calc) { SimpleCalc(calc).compute(calcs); });
    return 0;
}
