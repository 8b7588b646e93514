// The dialog that chooses how key rate periods are filled in: the key rate or a daily share of
// it, the denominator, and the moratorium left out.
#pragma once

#include "platform/platform.h"
#include "rates/rate_tables.h"
#include "summary/key_rate_fill.h"

// Shows the dialog over owner with the options as they stand (a moratorium taken from the rates
// file when the options have none); true and the options chosen on OK, false on Cancel.
bool run_key_rate_dialog(HWND owner, KeyRateFillOptions& options, const RateTables& rates);
