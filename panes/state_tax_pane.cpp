/*
 * Turns the fees for one claim price, payer and filing date into display texts. state_tax_on_date
 * settles the scale and returns a variant, and the alternative it holds decides which fields are
 * filled; the other scale's texts stay empty, with fees_2024 telling which set counts.
 */
#include "panes/state_tax_pane.h"

#include "panes/figure_text.h"
#include "texts/localization.h"

#include <string_view>
#include <variant>

namespace {

// The note's fee written as the fees of the fields are, in place of the message's printf form.
std::wstring misprint_note(double fee) {
    std::wstring note = message_text(Message::MisprintFee);
    const std::wstring_view form = L"%.2lf";
    // The form is replaced as plain text, so the fee keeps its written grouping; a message without
    // exactly this form is returned unchanged, with no fee in it.
    if (const std::size_t at = note.find(form); at != std::wstring::npos) note.replace(at, form.size(), written_figure_text(fee));
    return note;
}

}  // namespace

StateTaxShown state_tax_shown(double price, PayerKind payer, const CalcDate& filing_date) {
    StateTaxShown shown;
    const StateTaxOnDate fees = state_tax_on_date(price, payer, filing_date);
    if (const auto* earlier = std::get_if<StateTaxFigures>(&fees)) {
        shown.arbitration_first = written_figure_text(earlier->arbitration_first_instance);
        shown.arbitration_appeal = written_figure_text(earlier->arbitration_appeal);
        shown.general_first = written_figure_text(earlier->general_first_instance);
        shown.general_appeal = written_figure_text(earlier->general_appeal);
        if (earlier->misprint) shown.misprint_note = misprint_note(*earlier->misprint);
        return shown;
    }
    // The earlier scale has already returned, so std::get finds its alternative here; with any
    // other it would throw.
    const StateTax2024Figures& since_2024 = std::get<StateTax2024Figures>(fees);
    shown.fees_2024 = true;
    // The order is the one fees_2024_texts promises: index 1 is the arbitration appeal, index 5
    // the general one. The loop below runs to that array's size, so this list needs at least as
    // many entries.
    const double figures[] = {
        since_2024.arbitration.first_instance, since_2024.arbitration.complaints.appeal,
        since_2024.arbitration.complaints.cassation, since_2024.arbitration.court_order,
        since_2024.general.first_instance, since_2024.general.complaints.appeal,
        since_2024.general.complaints.cassation, since_2024.general.court_order,
    };
    for (std::size_t i = 0; i < shown.fees_2024_texts.size(); ++i) shown.fees_2024_texts[i] = written_figure_text(figures[i]);
    return shown;
}
