// tallimo-cli vat AMOUNT: the VAT calculation.
#include "calendar/calcs.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/number_input.h"
#include "rates/rate_tables.h"

Section run_vat(const ParsedArgs& args)
{
    const double amount = read_real_argument("AMOUNT", args.positionals[0]);
    const std::optional<double> given = real_option(args, "--rate");
    RateTables rates;
    load_rates(args, rates);
    // Without --rate, the rate the VAT pane starts with: the first of the rates file.
    if (!given && rates.vat_rates.empty())
        throw InputError(std::wstring(cli_text(CliText::NoVatRate)));
    const double rate = given ? *given : rates.vat_rates.front();

    const double vat = Calcs::nds_in_sum(amount, rate);
    Section report;
    report.add("rate", std::wstring(cli_text(CliText::VatRate)), Percent{rate}, Shown::TextOnly)
        .add("vat", std::wstring(cli_text(CliText::VatAmount)), Money{vat})
        // The amount without VAT comes from the unrounded VAT part, as the pane computes it.
        .add("without_vat", std::wstring(cli_text(CliText::WithoutVat)), Money{amount - vat});
    return report;
}
