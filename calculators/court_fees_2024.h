// The court fees of claims and complaints filed since 9 September 2024: the first-instance fee
// of a property claim in each court, the complaint fees by court and payer, and the court order.
#pragma once

#include "calendar/calcs.h" // CourtKind
#include "calculators/payer_kind.h"

// The first-instance fee of a property claim of this price. A band's fee is its fixed part plus
// its rate times the part of the price over the band's lower bound, held to the court's maximum.
double first_instance_fee_2024(double price, CourtKind court);

// The fee for an order on a claim of this price instead of a trial: half the claim's fee, in an
// arbitration court at least 8000.
double court_order_fee_2024(double price, CourtKind court);

struct ComplaintFees {
    double appeal = 0;
    double cassation = 0;
    double supreme_court = 0; // a cassation or supervisory complaint to the Supreme Court
};

// The complaints cost the same whatever the claim's price, but depend on who files them.
ComplaintFees complaint_fees_2024(CourtKind court, PayerKind payer);

// Every fee of one court for one claim.
struct CourtFees2024 {
    double first_instance = 0;
    ComplaintFees complaints;
    double court_order = 0;
};

struct StateTax2024Figures {
    CourtFees2024 arbitration;
    CourtFees2024 general;
};

StateTax2024Figures state_tax_figures_2024(double price, PayerKind payer);
