// The penalty calculation's entry editor: a full-screen property sheet with the record editor's
// look, one page ("Entry"): a debt (its due date) or a payment (its day), the amount and the
// document.
#pragma once

#include "penalty/penalty_calculation.h"
#include "platform/platform.h"

// Shows the sheet over owner, captioned for adding or for editing. True when the user confirmed
// with OK: the entry then holds what the page shows. False on Cancel, the entry as it was.
bool run_penalty_entry_editor(HWND owner, PenaltyEntry& entry, bool add_mode);
