// The rates file reader, which never fails: it keeps what it could read.
#include "fuzz/fuzz_input.h"
#include "rates/rate_tables.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    RateTables rates;
    rates.read_rates_file(input.hold(data, size));
    // A value is taken only at a comma or a line feed, so no value comes out of nothing.
    const auto separators = static_cast<std::size_t>(std::count_if(data, data + size, [](std::uint8_t c) {
        return c == ',' || c == '\n';
    }));
    FUZZ_CHECK(rates.refinancing_rates.size() + rates.vat_rates.size() <= separators);
    return 0;
}
