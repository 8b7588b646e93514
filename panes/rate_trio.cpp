/*
 * Formats rates for three linked fields and works out two of them from the one typed. The kind
 * picks the slot, the conversion and the number of decimals.
 */
#include "panes/rate_trio.h"

#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "panes/number_reader.h"
#include "texts/localization.h"

RateEnabling rate_enabling(RateKind kind) {
    RateEnabling enabling{};
    for (RateKind each : kRateKinds) enabling.field[kind_index(each)] = each == kind;
    enabling.formula = has_formula(kind);
    return enabling;
}

std::wstring rate_text(double rate, RateKind kind) {
    return figure_text(rate, kind == RateKind::PerDay ? FigureKind::DailyRate : FigureKind::Rate);
}

std::wstring rate_share_text(const InterestRate& share) {
    return L"1/" + std::to_wstring(share.denom_days) + in_language(L" of ", L" от ") +
           figure_text(share.ymd_percent, FigureKind::Percent);
}

ShownRates shown_rates(std::wstring_view typed, RateKind kind) {
    double rates[3] = {0.0, 0.0, 0.0};
    rates[kind_index(kind)] = read_number_text(typed).value_or(0.0);
    // The typed number sits in its kind's slot and the conversion fills the other two in place, so
    // kind_index must follow the order of these arguments.
    Calcs::convert_percent(rates[0], rates[1], rates[2], kind_code(kind));
    ShownRates shown;
    for (RateKind other : kRateKinds)
        shown.texts[kind_index(other)] = other == kind ? std::wstring(typed) : rate_text(rates[kind_index(other)], other);
    return shown;
}
