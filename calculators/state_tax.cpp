#include "calculators/state_tax.h"

StateTaxFigures state_tax_figures(double price, PayerKind payer) {
    StateTaxFigures figures;
    const double a = Calcs::poshlina(price, CourtKind::Arbitration);
    if (price > 200000 && price <= 1000000) {
        figures.arbitration_first_instance = a + 2000;
        figures.misprint = a;
    } else {
        figures.arbitration_first_instance = a;
    }
    figures.arbitration_appeal = 2000;
    figures.general_first_instance = Calcs::poshlina(price, CourtKind::General);
    figures.general_appeal = payer == PayerKind::Corporate ? 2000 : 100;
    return figures;
}
