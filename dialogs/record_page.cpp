#include "dialogs/record_page.h"

#include "dialogs/dialog_object.h"
#include "dialogs/complex_calc_dlg.h"

ComplexCalcDlg& record_page_pane(HWND page) { return *dialog_object<ComplexCalcDlg>(page); }

INT_PTR record_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp, const RecordPage& behaviour) {
    switch (msg) {
    case WM_INITDIALOG:
        behaviour.fill(page, page_object<ComplexCalcDlg>(page, msg, lp)->edit_buffer());
        return TRUE;
    case WM_COMMAND: behaviour.command(page, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lp)->code != PSN_APPLY) return FALSE;
        SetWindowLongW(page, DWL_MSGRESULT, behaviour.apply(page, record_page_pane(page).edit_buffer()));
        return TRUE;
    default: return FALSE;
    }
}
