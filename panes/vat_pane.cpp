/*
 * Reads typed VAT figures, refuses what cannot be used and writes the results as text. Reading and
 * showing are separate steps, and both put the rate through vat_rate_valid, so they agree on what
 * a usable rate is.
 */
#include "panes/vat_pane.h"

#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "panes/number_reader.h"

#include <cmath>
#include <optional>

bool vat_rate_valid(double rate) { return std::isfinite(rate) && 100 + rate > 0; }

VatShown vat_shown(double amount, double rate) {
    // NaN carries through the subtraction below, so an unusable rate turns both texts into a dash.
    const double vat = vat_rate_valid(rate) ? Calcs::nds_in_sum(amount, rate) : NAN;
    return {written_figure_text(vat), written_figure_text(amount - vat)};
}

VatFigures read_vat_figures(const std::wstring& amount, const std::wstring& rate) {
    VatFigures figures;
    if (!is_blank(amount)) {
        const std::optional<double> read = read_number_text(amount);
        if (!read) {
            figures.refused = VatRefused::Amount;
            return figures;
        }
        figures.amount = *read;
    }
    // Unlike a blank amount, a rate without a number has no default and is refused.
    const std::optional<double> read = read_number_text(rate);
    if (!read || !vat_rate_valid(*read)) {
        figures.refused = VatRefused::Rate;
        return figures;
    }
    figures.rate = *read;
    return figures;
}

VatRateTaken take_vat_rate(const std::wstring& typed, double& rate) {
    const std::optional<double> read = read_number_text(typed);
    if (!read) return VatRateTaken::Kept;
    if (!vat_rate_valid(*read)) return VatRateTaken::Refused;
    rate = *read;
    return VatRateTaken::Taken;
}
