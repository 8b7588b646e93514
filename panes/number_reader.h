// How a number the user typed is read: the whole text, as a Russian or an English user writes it.
// Blanks around it are skipped; a leading sign; the whole part in digits, or in groups of three
// parted by spaces or no-break spaces ("1 234 567", or by commas as English writes it,
// "1,234,567.89"); a decimal comma or point; an exponent
// ("1e3"). Anything else in the text ("12abc", "1,2,3") makes it no number, never a number read
// from its start. Only a finite number counts: "inf", "nan" and 1e999 are no numbers. Every
// field that takes a number reads it here.
#pragma once

#include <optional>
#include <string_view>

std::optional<double> read_number_text(std::wstring_view text);
// A field of blanks only holds nothing at all (an amount left so counts as 0 where one may).
bool is_blank(std::wstring_view text);
