#include "calculators/state_tax_on_date.h"

bool court_fees_2024_apply(const CalcDate& filing_date) {
    return compare_dates(filing_date, kCourtFees2024Start) >= 0;
}

StateTaxOnDate state_tax_on_date(double price, PayerKind payer, const CalcDate& filing_date) {
    if (court_fees_2024_apply(filing_date))
        return state_tax_figures_2024(price, payer);
    return state_tax_figures(price, payer);
}
