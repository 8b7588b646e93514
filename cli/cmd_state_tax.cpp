// tallimo-cli state-tax PRICE [--individual] [--date D]: the figures of the state-tax pane for a
// claim filed on that day (today by default).
#include "calculators/state_tax_on_date.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/date_input.h"
#include "cli/number_input.h"
#include "panes/figure_text.h"
#include "texts/localization.h"

namespace {

// "* With misprint calculation: %.2lf", the note beside the arbitration figure, the fee written as
// the text's other figures are.
std::wstring misprint_note(double fee)
{
    std::wstring note = message_text(Message::MisprintFee);
    const std::size_t at = note.find(L"%.2lf");
    if (at != std::wstring::npos)
        note.replace(at, 5, written_figure_text(fee));
    return note;
}

// The two courts under the title, arbitration first.
Section state_tax_report(Section arbitration, Section general)
{
    Section report;
    report.title = message_text(Message::StateTax);
    report.add("arbitration", std::wstring(cli_text(CliText::ArbitrationCourt)), std::move(arbitration))
        .add("general", std::wstring(cli_text(CliText::GeneralCourt)), std::move(general));
    return report;
}

// The earlier scale, keys and figures as they have always been.
Section earlier_scale_report(const StateTaxFigures& figures)
{
    const std::wstring first_instance(cli_text(CliText::FirstInstance));
    const std::wstring appeal(cli_text(CliText::Appeal));
    Section arbitration;
    // The pane marks the first-instance figure with "*" while the note is shown.
    arbitration
        .add("first_instance", figures.misprint ? first_instance + L" *" : first_instance,
             Money{figures.arbitration_first_instance})
        .add("misprint", L"", figures.misprint ? Value(Money{*figures.misprint}) : Value(), Shown::JsonOnly)
        .add("appeal", appeal, Money{figures.arbitration_appeal});
    if (figures.misprint)
        arbitration.add("note", L"", misprint_note(*figures.misprint), Shown::TextOnly);

    Section general;
    general.add("first_instance", first_instance, Money{figures.general_first_instance})
        .add("appeal", appeal, Money{figures.general_appeal});
    return state_tax_report(std::move(arbitration), std::move(general));
}

// The present keys first (the misprint is never part of the 2024 fees), then the fees the
// earlier scale did not have.
Section fees_2024_section(const CourtFees2024& fees, bool with_misprint_key)
{
    Section court;
    court.add("first_instance", std::wstring(cli_text(CliText::FirstInstance)), Money{fees.first_instance});
    if (with_misprint_key)
        court.add("misprint", L"", Value(), Shown::JsonOnly);
    court.add("appeal", std::wstring(cli_text(CliText::AppealOnly)), Money{fees.complaints.appeal})
        .add("cassation", std::wstring(cli_text(CliText::Cassation)), Money{fees.complaints.cassation})
        .add("supreme_court", std::wstring(cli_text(CliText::SupremeCourt)), Money{fees.complaints.supreme_court})
        .add("court_order", std::wstring(cli_text(CliText::CourtOrder)), Money{fees.court_order});
    return court;
}

Section fees_2024_report(const StateTax2024Figures& figures, const CalcDate& filing_date)
{
    Section report = state_tax_report(fees_2024_section(figures.arbitration, true), fees_2024_section(figures.general, false));
    report.fields.insert(report.fields.begin(),
                         Field{"filing_date", std::wstring(cli_text(CliText::FilingDate)), filing_date});
    return report;
}

}  // namespace

Section run_state_tax(const ParsedArgs& args)
{
    const double price = read_real_argument("PRICE", args.positionals[0]);
    const PayerKind payer = args.has("--individual") ? PayerKind::Individual : PayerKind::Corporate;
    const std::string* date = args.value("--date");
    const CalcDate filing_date = date ? read_date_argument("--date", *date) : local_today();
    const StateTaxOnDate figures = state_tax_on_date(price, payer, filing_date);
    if (const auto* earlier = std::get_if<StateTaxFigures>(&figures))
        return earlier_scale_report(*earlier);
    return fees_2024_report(std::get<StateTax2024Figures>(figures), filing_date);
}
