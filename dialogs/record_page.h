// What the record editor's two pages share: the summary pane each page serves, and a dialog
// procedure that fills the page from the pane's edit buffer, passes on its commands and applies it.
#pragma once

#include "platform/platform.h"
#include "summary/debt_record.h"

class ComplexCalcDlg;

// What one page does; apply answers PSNRET_NOERROR or PSNRET_INVALID (the sheet stays open).
struct RecordPage {
    void (*fill)(HWND page, const DebtRecord& record);
    void (*command)(HWND page, int id, int code);
    LONG_PTR (*apply)(HWND page, DebtRecord& record);
};

// The pane whose edit buffer the page works on (its page record's object).
ComplexCalcDlg& record_page_pane(HWND page);

INT_PTR record_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp, const RecordPage& behaviour);
