// What the formula editor offers, decided without a window: the denominators of a rate kind in
// list order with their texts, the item a denominator shows and the denominator an item stands
// for. The first denominator of a list stands for any value that is not in it, on the way in and
// on the way out.
#pragma once

#include <string>
#include <vector>

// The list's texts for a yearly rate (per_year) or a monthly one: 360, 365, 366 or 30, 31, 28, 29.
std::vector<std::wstring> formula_items(bool per_year);
// The item shown for a denominator: its place in the list, the first for one not in it.
int formula_position(bool per_year, int denom_days);
// The denominator of the chosen item; the first for a place outside the list (none chosen).
int formula_denominator(bool per_year, int position);
