// The figures of the state-tax pane for a claim price under the scale of claims filed before
// 9 September 2024: the first-instance fee and the fee for cassation or appeal, in an arbitration
// court and in a court of general jurisdiction.
#pragma once

#include "calendar/calcs.h" // CourtKind and the first-instance scale, Calcs::poshlina
#include "calculators/payer_kind.h"

#include <optional>

struct StateTaxFigures {
    double arbitration_first_instance = 0; // field 1020
    // The arbitration fee without the 2000 that claims above 200000 up to 1000000 carry in the
    // first-instance figure, shown in the "* With misprint calculation" note; none for other prices.
    std::optional<double> misprint;
    double arbitration_appeal = 0; // field 1023
    double general_first_instance = 0; // field 1025
    double general_appeal = 0; // field 1026
};

// The payer kind changes only the general court's cassation/appeal fee.
StateTaxFigures state_tax_figures(double price, PayerKind payer);
