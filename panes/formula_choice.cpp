#include "panes/formula_choice.h"

#include "panes/figure_text.h"

#include <span>

namespace {

constexpr int kYearDenominators[] = {360, 365, 366};
constexpr int kMonthDenominators[] = {30, 31, 28, 29};

std::span<const int> denominators(bool per_year) {
    return per_year ? std::span<const int>(kYearDenominators) : std::span<const int>(kMonthDenominators);
}

}  // namespace

std::vector<std::wstring> formula_items(bool per_year) {
    std::vector<std::wstring> items;
    for (const int denominator : denominators(per_year)) items.push_back(figure_text(denominator, FigureKind::Days));
    return items;
}

int formula_position(bool per_year, int denom_days) {
    const std::span<const int> list = denominators(per_year);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == denom_days) return static_cast<int>(i);
    return 0;
}

int formula_denominator(bool per_year, int position) {
    const std::span<const int> list = denominators(per_year);
    if (position < 0 || position >= static_cast<int>(list.size())) return list.front();
    return list[static_cast<std::size_t>(position)];
}
