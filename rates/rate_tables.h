// The refinancing-rate and VAT-rate lists of the rates file. One instance serves the whole run.
#pragma once

#include "calendar/calc_date.h"

#include <optional>
#include <string>
#include <vector>

// A rate of the dated key-rate list: the percent per year in force from `from` on, until the
// next entry's date.
struct DatedRate {
    CalcDate from;
    double percent = 0.0;
};

// Days on which no interest runs, both ends included.
struct DateSpan {
    CalcDate first;
    CalcDate last;
};

class RateTables {
public:
    // Empties both lists and reads rate.txt or rate_ru.txt (by the stored law setting, the user's
    // copy when there is one); a file that cannot be opened gives {12.0} and {18.0}. Never shows a message.
    void load_rates();
    // The reading step for a full path, with the same fallback.
    void read_rates_file(const std::wstring& path);

    std::vector<double> refinancing_rates;
    std::vector<double> vat_rates;
    // The "[key_rate]" section: one "D.M.YYYY percent" line per change, kept in date order.
    // Older copies of the program pass over it as over any line they do not know.
    std::vector<DatedRate> key_rates;
    // The "[moratorium]" section: "D.M.YYYY D.M.YYYY", the first and last day without interest.
    std::optional<DateSpan> moratorium;
    // The "[key_rate_confirmed]" section: "D.M.YYYY", the last day to which the key-rate list is
    // known to be complete; its last rate is only assumed to stay in force after it.
    std::optional<CalcDate> key_rate_confirmed;
};

// The rates file for a law setting, rate_ru.txt under Russian law and rate.txt otherwise: the
// user's own copy when there is one, else the shipped file beside the executable.
std::wstring rates_file_path(bool russian_law);
