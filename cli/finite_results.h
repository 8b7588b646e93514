// A result that is not a finite number (an interest that overflows, a VAT rate of -100 that
// divides by zero) is refused, as the panes refuse to show one: the command line never prints a
// figure the program would not.
#pragma once

#include "cli/report.h"

// Throws an InputError naming the first figure of the report, outside its tables, that is not a
// finite number. A table's rows keep "not computable" for a period that cannot be computed; the
// totals they make up are checked here.
void require_finite_results(const Section& report);
