// The record editor's "Document" page: the name, number, date and note of the document behind
// a change of the debt.
#pragma once

#include "platform/platform.h"

// The page's dialog procedure; its page record carries the summary pane.
INT_PTR document_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
