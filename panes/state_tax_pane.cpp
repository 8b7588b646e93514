#include "panes/state_tax_pane.h"

#include "panes/figure_text.h"
#include "texts/localization.h"

#include <variant>

StateTaxShown state_tax_shown(double price, PayerKind payer, const CalcDate& filing_date) {
    StateTaxShown shown;
    const StateTaxOnDate fees = state_tax_on_date(price, payer, filing_date);
    if (const auto* earlier = std::get_if<StateTaxFigures>(&fees)) {
        shown.arbitration_first = figure_text(earlier->arbitration_first_instance);
        shown.arbitration_appeal = figure_text(earlier->arbitration_appeal);
        shown.general_first = figure_text(earlier->general_first_instance);
        shown.general_appeal = figure_text(earlier->general_appeal);
        if (earlier->misprint) shown.misprint_note = format_figure(message_text(Message::MisprintFee), *earlier->misprint);
        return shown;
    }
    const StateTax2024Figures& since_2024 = std::get<StateTax2024Figures>(fees);
    shown.fees_2024 = true;
    const double figures[] = {
        since_2024.arbitration.first_instance, since_2024.arbitration.complaints.appeal,
        since_2024.arbitration.complaints.cassation, since_2024.arbitration.court_order,
        since_2024.general.first_instance, since_2024.general.complaints.appeal,
        since_2024.general.complaints.cassation, since_2024.general.court_order,
    };
    for (std::size_t i = 0; i < shown.fees_2024_texts.size(); ++i) shown.fees_2024_texts[i] = figure_text(figures[i]);
    return shown;
}
