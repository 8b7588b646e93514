#include "panes/number_reader.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

std::optional<double> read_number_text(std::wstring_view text) {
    std::wstring number(text);
    std::replace(number.begin(), number.end(), L',', L'.');
    double value = 0;
    if (std::swscanf(number.c_str(), L"%lf", &value) == 1 && std::isfinite(value)) return value;
    return std::nullopt;
}
