/*
 * Connects a page's window to the shared sheet and hands the pane's edit buffer to the page's own
 * functions for filling and applying.
 */
#include "dialogs/record_page.h"

#include "dialogs/dialog_object.h"
#include "dialogs/complex_calc_dlg.h"

RecordSheet& record_page_sheet(HWND page) { return *dialog_object<RecordSheet>(page); }

ComplexCalcDlg& record_page_pane(HWND page) { return record_page_sheet(page).pane; }

INT_PTR record_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp, const RecordPage& behaviour) {
    switch (msg) {
    case WM_INITDIALOG:
        behaviour.fill(page, page_object<RecordSheet>(page, msg, lp)->pane.edit_buffer());
        return TRUE;
    case WM_COMMAND: behaviour.command(page, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lp)->code != PSN_APPLY) return FALSE;
        // The sheet reads the answer to PSN_APPLY from DWL_MSGRESULT; the TRUE returned below only
        // says that the message was handled.
        SetWindowLongW(page, DWL_MSGRESULT, behaviour.apply(page, record_page_pane(page).edit_buffer()));
        return TRUE;
    default: return FALSE;
    }
}
