// Printing through the desktop's print dialog: the user chooses the printer and its settings, and
// the caller draws the pages on the printer it was given.
#pragma once

#include "platform/base/win_types.h"

#include <functional>

class QPagedPaintDevice;

// Shows the print dialog over owner (blocked while it runs) with title as the job's name; when the
// user prints, draw is called once with the printer to draw every page on. True when the pages
// were drawn and handed to the printer; false when the user cancelled or draw failed.
bool print_with_dialog(HWND owner, const wchar_t* title, const std::function<bool(QPagedPaintDevice&)>& draw);
