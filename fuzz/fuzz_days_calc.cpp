// The days calculation's file reader, and the day count of whatever it accepted.
#include "calendar/calcs.h"
#include "files/calc_files.h"
#include "fuzz/calc_round_trip.h"
#include "rates/days_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Calcs calcs;
    fuzz::check_calc_file<DaysCalc>(data, size, read_days_calc, write_days_calc, [](const DaysCalc& calc) {
        calcs.count_days(calc.start_date, calc.end_date, calc.cond, calc.calc_Saturday, calc.calc_first_day);
    });
    return 0;
}
