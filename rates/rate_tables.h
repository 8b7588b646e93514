// The refinancing-rate and VAT-rate lists of the rates file. One instance serves the whole run.
#pragma once

#include <string>
#include <vector>

class RateTables {
public:
    // Empties both lists and reads rate.txt or rate_ru.txt (by the stored law setting) beside the
    // executable; a file that cannot be opened gives {12.0} and {18.0}. Never shows a message.
    void load_rates();
    // The reading step for a full path, with the same fallback.
    void read_rates_file(const std::wstring& path);

    std::vector<double> refinancing_rates;
    std::vector<double> vat_rates;
};

// The rates file beside the executable for a law setting: rate_ru.txt under Russian law,
// rate.txt otherwise.
std::wstring rates_file_path(bool russian_law);
