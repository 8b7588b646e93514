// A pane's template run as a modal dialog: the days, VAT and state-tax panes open this way over
// another calculator.
#pragma once

#include "platform/platform.h"

#include <cstddef>

// The byte size of a dialog template in the standard or the extended layout, walked field by
// field; 0 when the template does not fit in `available` bytes.
std::size_t template_size(const void* tmpl, std::size_t available);
// Copies the template (an English id; the language is applied here), turns the copy from a child
// into a pop-up and runs it with DialogBoxIndirectParamW over owner; returns what the dialog
// ended with, or -1 when the template cannot be found.
INT_PTR run_pane_modal(int template_id, HWND owner, DLGPROC proc, LPARAM param);
