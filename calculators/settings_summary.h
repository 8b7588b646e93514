// The words that tell how a simple calculation is computed: its formula, VAT and day count.
#pragma once

#include <string>

struct SimpleCalc;

// In the current language, lines separated by "\r\n", as the settings summary dialog shows it.
std::wstring settings_summary_text(const SimpleCalc& calc);
