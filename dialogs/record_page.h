// What the record editor's two pages share: the sheet they belong to (the summary pane each page
// serves), and a dialog procedure that fills the page from the pane's edit buffer, passes on its
// commands and applies it.
#pragma once

#include "dialogs/echo_guard.h"
#include "platform/platform.h"
#include "summary/debt_record.h"

class ComplexCalcDlg;

// One run of the record editor: the object of both its pages.
struct RecordSheet {
    ComplexCalcDlg& pane;
    // Set while the Debt page writes its own fields, whose change notifications must not start
    // the rate synchronisation again.
    EchoGuard debt_echo;
};

// What one page does; apply answers PSNRET_NOERROR or PSNRET_INVALID (the sheet stays open).
struct RecordPage {
    void (*fill)(HWND page, const DebtRecord& record);
    void (*command)(HWND page, int id, int code);
    LONG_PTR (*apply)(HWND page, DebtRecord& record);
};

// The sheet the page belongs to (its page record's object), and the pane whose edit buffer it
// works on.
RecordSheet& record_page_sheet(HWND page);
ComplexCalcDlg& record_page_pane(HWND page);

INT_PTR record_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp, const RecordPage& behaviour);
