// The formula editor's list: each row a rate kind and a denominator or a chosen item, and what
// the list shows or hands back.
#include "panes/formula_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(FormulaChoice, EachKindListsItsDenominators) {
    EXPECT_EQ(formula_items(true), (std::vector<std::wstring>{L"360", L"365", L"366"}));
    EXPECT_EQ(formula_items(false), (std::vector<std::wstring>{L"30", L"31", L"28", L"29"}));
}

TEST(FormulaChoice, ADenominatorShowsItsItemAndAnItemGivesItsDenominator) {
    struct Case {
        const char* what;
        bool per_year;
        int denom_days;
        int position;
    };
    const Case shown[] = {
        {"365 a year", true, 365, 1},      {"366 a year", true, 366, 2},  {"360 a year", true, 360, 0},
        {"one not in the list", true, 1, 0}, {"31 a month", false, 31, 1}, {"29 a month", false, 29, 3},
        {"a yearly one for a month", false, 365, 0},
    };
    for (const Case& c : shown) EXPECT_EQ(formula_position(c.per_year, c.denom_days), c.position) << c.what;
    const Case chosen[] = {
        {"the first", true, 360, 0},         {"the last", true, 366, 2},   {"28 a month", false, 28, 2},
        {"none chosen", true, 360, -1},      {"past the end", false, 30, 4},
    };
    for (const Case& c : chosen) EXPECT_EQ(formula_denominator(c.per_year, c.position), c.denom_days) << c.what;
}

}  // namespace
