// What the state-tax pane shows for a claim price, a payer and a filing date, decided without a
// window: the scale of the filing date (chosen once, for the fields shown and the figures in
// them alike), each fee's text, and the misprint note of the earlier scale.
#pragma once

#include "calculators/state_tax_on_date.h"

#include <array>
#include <optional>
#include <string>

struct StateTaxShown {
    bool fees_2024 = false; // the fields of the fees since 9 September 2024, else the earlier scale's
    // The earlier scale: the first-instance and the appeal fee of each court.
    std::wstring arbitration_first, arbitration_appeal, general_first, general_appeal;
    // "* With misprint calculation: ..." under the arbitration fee, shown with its mark; none when
    // the price carries no misprint.
    std::optional<std::wstring> misprint_note;
    // The fees since 2024, the arbitration court's then the general court's: first instance,
    // appeal, cassation, court order.
    std::array<std::wstring, 8> fees_2024_texts;
};

StateTaxShown state_tax_shown(double price, PayerKind payer, const CalcDate& filing_date);
