#include "panes/key_rate_pane.h"

#include "panes/figure_text.h"
#include "panes/number_reader.h"

#include <cmath>

namespace {

// The shares of the key rate a day that have a choice of their own.
struct NamedShare {
    KeyRateChoice choice;
    double denominator;
};
constexpr NamedShare kNamedShares[] = {{KeyRateChoice::Share300, 300.0}, {KeyRateChoice::Share150, 150.0}};

}  // namespace

KeyRateChoice key_rate_choice(const KeyRateFillOptions& options) {
    if (options.kind == KeyRateFillOptions::Kind::KeyRate) return KeyRateChoice::KeyRate;
    // 1.0 / 300.0 taken back is 300 within a rounding of the last digit.
    for (const NamedShare& share : kNamedShares)
        if (std::fabs(options.fraction * share.denominator - 1.0) < 1e-12) return share.choice;
    return KeyRateChoice::OtherShare;
}

std::wstring share_denominator_text(const KeyRateFillOptions& options) {
    if (key_rate_choice(options) != KeyRateChoice::OtherShare) return L"";
    return figure_text(1.0 / options.fraction, FigureKind::Days);
}

KeyRateTaken take_key_rate_choice(const KeyRateFillOptions& before, const KeyRateTyped& typed) {
    KeyRateTaken taken{KeyRateRefused::Nothing, before};
    KeyRateFillOptions& chosen = taken.options;
    chosen.kind = typed.choice == KeyRateChoice::KeyRate ? KeyRateFillOptions::Kind::KeyRate : KeyRateFillOptions::Kind::DailyFraction;
    for (const NamedShare& share : kNamedShares)
        if (typed.choice == share.choice) chosen.fraction = 1.0 / share.denominator;
    if (typed.choice == KeyRateChoice::OtherShare) {
        const std::optional<double> denominator = read_number_text(typed.share_denominator);
        // A denominator so small that its share has no figure is refused with the rest.
        if (!denominator || !(*denominator > 0.0) || !has_figure(1.0 / *denominator))
            return {KeyRateRefused::ShareDenominator, before};
        chosen.fraction = 1.0 / *denominator;
    }
    chosen.denominator_by_year = typed.denominator_by_year;
    chosen.moratorium = typed.moratorium;
    if (typed.moratorium && compare_dates(typed.moratorium->first, typed.moratorium->last) > 0)
        return {KeyRateRefused::MoratoriumOrder, before};
    return taken;
}
