// tallimo-cli state-tax PRICE: the figures of the state-tax pane.
#include "calculators/state_tax.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/number_input.h"
#include "shell/localization.h"

#include <cwchar>

namespace {

// "* With misprint calculation: %.2lf", the note beside the arbitration figure.
constexpr int kMisprintMessage = 68;
constexpr int kStateTaxTitle = 45;

std::wstring misprint_note(double fee)
{
    wchar_t buf[512];
    std::swprintf(buf, sizeof buf / sizeof buf[0], message_text(kMisprintMessage), fee);
    return buf;
}

}  // namespace

Section run_state_tax(const ParsedArgs& args)
{
    const double price = read_real_argument("PRICE", args.positionals[0]);
    const PayerKind payer = args.has("--individual") ? PayerKind::Individual : PayerKind::Corporate;
    const StateTaxFigures figures = state_tax_figures(price, payer);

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

    Section report;
    report.title = message_text(kStateTaxTitle);
    report.add("arbitration", std::wstring(cli_text(CliText::ArbitrationCourt)), std::move(arbitration))
        .add("general", std::wstring(cli_text(CliText::GeneralCourt)), std::move(general));
    return report;
}
